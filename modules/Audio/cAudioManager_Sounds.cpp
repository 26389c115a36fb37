// The name table of the sound ids, expanded from the same list as the enum.
#include "modules/Audio/cAudioManager.h"

#include <iterator>

namespace {

constexpr const char* kSoundNames[] = {CAUDIOMANAGER_SOUNDS(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kSoundValues[] = {CAUDIOMANAGER_SOUNDS(RB_ENUM_LIST_VALUE)};
static_assert(EnumList::IsSequential(kSoundValues));
static_assert(std::size(kSoundNames) == static_cast<std::size_t>(cAudioManager::eSound::COUNT));

}  // namespace

const char* cAudioManager::SoundName(eSound sound) {
    const auto index = static_cast<std::int32_t>(sound);
    if (sound == eSound::NOT_SET) return "NOT_SET";
    if (index < 0 || index >= static_cast<std::int32_t>(eSound::COUNT)) return "COUNT";
    return kSoundNames[index];
}
