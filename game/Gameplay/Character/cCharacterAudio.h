// The player's voice and character sounds: lines drawn from bags so they do not repeat too soon, and
// positive lines held back so they do not crowd each other.
#pragma once

#include "modules/Audio/cAudioManager.h"
#include "modules/Helpers/cShuffleBag.h"
#include "platform/engine/Component.h"

class cCharacterAudio : public engine::Component {
public:
    using eSound = cAudioManager::eSound;

    // A positive line (or a grunt), only once the delay since the last one has passed: the priority
    // delay for a priority line, else m_PositiveVODelay.
    void TryPlayPositiveVO(bool priorityPlay, bool playGrunt);
    void TryPlayNegativeVO();
    void TryPlayTackleSFX();
    // The line when the player catches fire.
    void TryPlayGrimholtSFX();
    void TryPlayTitleScreenSFX();
    void TryPlayLevelStartSFX();
    void TryPlayHighscoreSFX();
    void TryPlayGruntSmashSFX();

    // Fills the grunt, smash-grunt and tackle bags.
    void Awake() override;

    cShuffleBag<eSound> m_PositiveVO;
    float m_fTimeAtLastPositiveVO = 0;
    float m_PositiveVOPriorityDelay = 2;
    float m_PositiveVODelay = 6;
    cShuffleBag<eSound> m_GruntVO;
    cShuffleBag<eSound> m_GruntSmashVO;
    cShuffleBag<eSound> m_NegativeVO;
    cShuffleBag<eSound> m_TackleSFX;
    cShuffleBag<eSound> m_GrimholtSFX;
    cShuffleBag<eSound> m_HighscoreSFX;
    cShuffleBag<eSound> m_TitleScreenSFX;
    cShuffleBag<eSound> m_LevelStartSFX;

private:
    static void PlayNext(cShuffleBag<eSound>& bag);
};
