// The character-won page: shows the character just given (new or a duplicate) in its rarity's
// colours, plays its unlock after a moment, and offers a video swap for a duplicate while premium
// characters are left to win.
#pragma once

#include <vector>

#include "game/Managers/cCharacterManager.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class cCharacterObject;

class cCharacterUnlockedScreen : public engine::Component, public IAwake {
public:
    static const int Skin;
    // Seconds from showing to the unlock animation.
    static constexpr float kUnlockDelay = 0.2f;

    engine::Ref<engine::Image> m_BkgGradient;
    engine::Ref<engine::Image> m_BkgSpinner;
    // Per-rarity looks of the gradient and the spinner.
    engine::Color m_BkgGradientCommon{0.45f, 0.5f, 0.6f, 1};
    engine::Color m_BkgGradientRare{0.2f, 0.4f, 0.9f, 1};
    engine::Color m_BkgGradientEpic{0.55f, 0.2f, 0.8f, 1};
    engine::Color m_BkgSpinnerCommon{0.8f, 0.8f, 0.8f, 0.5f};
    engine::Color m_BkgSpinnerRare{0.5f, 0.7f, 1, 0.5f};
    engine::Color m_BkgSpinnerEpic{0.85f, 0.55f, 1, 0.5f};
    engine::Ref<engine::GameObject> m_RarityTextCommon;
    engine::Ref<engine::GameObject> m_RarityTextRare;
    engine::Ref<engine::GameObject> m_RarityTextEpic;
    engine::Ref<engine::Label> m_CharacterName;
    engine::Ref<engine::GameObject> m_CharacterHolder;
    engine::Ref<engine::GameObject> m_CharacterObject;
    engine::Ref<cCharacterObject> m_Unlock;
    float m_fTimer = 0;
    std::vector<engine::Ref<engine::GameObject>> m_CharacterUnlockedObjects;
    std::vector<engine::Ref<engine::GameObject>> m_CharacterDuplicateObjects;
    engine::Ref<engine::GameObject> m_WatchAdButton;
    // The character came from a draw paid by a video.
    bool m_bVideoAdGacha = false;
    // The watch-advert swap was offered.
    bool m_bVideoOffered = false;

    cCharacterManager::Item UnlockedCharacter;
    bool IsDuplicate = false;

    // Registers with the game manager.
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetVideoAdsGacha() { m_bVideoAdGacha = true; }
};
