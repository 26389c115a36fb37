// The ears of the scene. Pausing the listener holds every source that does not ignore the pause;
// its volume scales every source that does not ignore it. Once a frame, after the updates, the
// listener hands the audible voices to the audio output.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    static inline bool pause = false;
    static inline float volume = 1;

    // The first enabled listener on an active object, or null.
    static AudioListener* Find();

    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace engine
