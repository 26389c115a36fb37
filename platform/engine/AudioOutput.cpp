/*
 * Owns the single current output, creating a headless one on first use. Replacing or resetting it
 * destroys the old output, so references from Current() must not be kept.
 */
#include "platform/engine/AudioOutput.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

const bool kReset = StaticReset::Register([] { Slot().reset(); });

}  // namespace

AudioOutput& AudioOutput::Current() {
    if (!Slot()) Slot() = std::make_unique<HeadlessAudioOutput>();
    return *Slot();
}

void AudioOutput::SetCurrent(std::unique_ptr<AudioOutput> output) { Slot() = std::move(output); }

}  // namespace engine
