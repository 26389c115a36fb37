// A weighted index picker with one shared state per process: Reset, one AddWeighting per
// candidate, then GetRandomItem, all in one go on the main thread.
#pragma once

#include <vector>

class cRandomWeightedValue {
public:
    static void Reset();
    static void AddWeighting(float fValue);
    // The index of a weight chosen with probability proportional to it; -1 with no weights. The
    // last index takes whatever rounding leaves over, so zero weights before it are never chosen.
    static int GetRandomItem();

private:
    static inline float m_fTotalWeighting = 0;
    static inline std::vector<float> m_Items;
};
