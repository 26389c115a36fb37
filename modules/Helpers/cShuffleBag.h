// A bag that hands out its elements in random order, each once per cycle, and starts a new cycle
// over all of them when every element has been drawn. A percentage chance is a bag of 100 flags.
// The bag owns its generator, so a fixed seed gives a repeatable order whatever else draws.
#pragma once

#include <vector>

#include "modules/Helpers/SubtractiveGenerator.h"

template <typename T>
class cShuffleBag {
public:
    // Seeded from the local date and time to the second: bags made in the same second, filled alike,
    // draw alike.
    cShuffleBag() : m_Random(SubtractiveGenerator::TimeSeed()) {}

    void SetSeed(int seed) { m_Random = SubtractiveGenerator(seed); }

    // Appends and puts every element back into the current cycle.
    void Add(const T& value) {
        m_Elements.push_back(value);
        m_Cursor = LastIndex();
    }
    void Add(const T& value, int count) {
        for (int i = 0; i < count; ++i) m_Elements.push_back(value);
        m_Cursor = LastIndex();
    }

    // An empty bag gives T's default value. The draw that finds the cursor at 0 ends the cycle:
    // it returns the element left at index 0 and puts all of them back.
    T GetNext() {
        if (m_Elements.empty()) return T{};
        if (m_Cursor <= 0) {
            m_bFinished = true;
            m_Cursor = LastIndex();
            return m_Elements[0];
        }
        const int i = m_Random.Next(0, m_Cursor + 1);
        const T picked = m_Elements[static_cast<std::size_t>(i)];
        m_Elements[static_cast<std::size_t>(i)] = m_Elements[static_cast<std::size_t>(m_Cursor)];
        m_Elements[static_cast<std::size_t>(m_Cursor)] = picked;
        --m_Cursor;
        return picked;
    }

    void Clear() {
        m_Elements.clear();
        m_Cursor = 0;
        m_bFinished = false;
    }
    // The next draw ends the cycle.
    void Reset() { m_Cursor = 0; }
    // True from the end of the first cycle until Clear.
    bool HasFinished() const { return m_bFinished; }
    int GetNumberOfElements() const { return static_cast<int>(m_Elements.size()); }

private:
    int LastIndex() const { return static_cast<int>(m_Elements.size()) - 1; }

    std::vector<T> m_Elements;
    int m_Cursor = 0;
    SubtractiveGenerator m_Random;
    bool m_bFinished = false;
};
