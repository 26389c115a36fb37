/*
 * Chooses and plays the character's sounds. Awake loads the grunt, smash-grunt and tackle bags,
 * and each TryPlay call draws the next entry of its bag through PlayNext, which hands it to the
 * audio manager. Only the positive lines are rationed by time; they and the plain grunts share one
 * timestamp, so either holds back the other.
 */
#include "game/Gameplay/Character/cCharacterAudio.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Time.h"

void cCharacterAudio::TryPlayPositiveVO(bool priorityPlay, bool playGrunt) {
    const float delay = priorityPlay ? m_PositiveVOPriorityDelay : m_PositiveVODelay;
    const float now = engine::Time::time();
    // With the last line at 10 s and the default delays, a normal request is refused up to and
    // including 16 s, a priority one up to 12 s. The timestamp starts at 0, so the same wait
    // applies from time zero.
    if (now <= m_fTimeAtLastPositiveVO + delay) return;
    PlayNext(playGrunt ? m_GruntVO : m_PositiveVO);
    m_fTimeAtLastPositiveVO = now;
}

void cCharacterAudio::TryPlayNegativeVO() { PlayNext(m_NegativeVO); }
void cCharacterAudio::TryPlayTackleSFX() { PlayNext(m_TackleSFX); }
void cCharacterAudio::TryPlayGrimholtSFX() { PlayNext(m_GrimholtSFX); }
void cCharacterAudio::TryPlayTitleScreenSFX() { PlayNext(m_TitleScreenSFX); }
void cCharacterAudio::TryPlayLevelStartSFX() { PlayNext(m_LevelStartSFX); }
void cCharacterAudio::TryPlayHighscoreSFX() { PlayNext(m_HighscoreSFX); }
void cCharacterAudio::TryPlayGruntSmashSFX() { PlayNext(m_GruntSmashVO); }

void cCharacterAudio::Awake() {
    static constexpr eSound kGrunts[] = {
        eSound::VO_GRUNT_GRUNT_01, eSound::VO_GRUNT_GRUNT_05, eSound::VO_GRUNT_GRUNT_07,
        eSound::VO_GRUNT_GRUNT_11, eSound::VO_GRUNT_OOF_01,   eSound::VO_GRUNT_OOF_03,
        eSound::VO_GRUNT_OOF_06,   eSound::VO_GRUNT_OOF_10,   eSound::VO_GRUNT_OOF_13,
    };
    static constexpr eSound kSmashGrunts[] = {
        eSound::VO_GRUNT_GRUNT_01_SMASH, eSound::VO_GRUNT_GRUNT_05_SMASH, eSound::VO_GRUNT_GRUNT_07_SMASH,
        eSound::VO_GRUNT_GRUNT_11_SMASH, eSound::VO_GRUNT_OOF_01_SMASH,   eSound::VO_GRUNT_OOF_03_SMASH,
        eSound::VO_GRUNT_OOF_06_SMASH,   eSound::VO_GRUNT_OOF_10_SMASH,   eSound::VO_GRUNT_OOF_13_SMASH,
    };
    static constexpr eSound kTackles[] = {eSound::SFX_TACKLE_01, eSound::SFX_TACKLE_02, eSound::SFX_TACKLE_03,
                                          eSound::SFX_TACKLE_04};
    for (eSound s : kGrunts) m_GruntVO.Add(s);
    for (eSound s : kSmashGrunts) m_GruntSmashVO.Add(s);
    for (eSound s : kTackles) m_TackleSFX.Add(s);
}

void cCharacterAudio::PlayNext(cShuffleBag<eSound>& bag) {
    // Both checks come before GetNext, so an empty bag is not asked for an entry, and no entry is
    // used up while there is no audio manager.
    if (bag.GetNumberOfElements() == 0 || !Main::AudioManager) return;
    Main::AudioManager->TryPlaySound(bag.GetNext());
}
