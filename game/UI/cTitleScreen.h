// The title page's controls: which of the selection, challenge and capsule buttons the player's
// progress offers, their call-to-action markers, the gift box on the field, and the free-gems and
// no-adverts offers, checked once a second while the page is up. The run itself starts from a tap on
// the field (cTapToPlay).
#pragma once

#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine

class cTitleScreen : public engine::Component, public IAwake {
public:
    static constexpr const char* kFreeGemsEnableClip = "FreeGemsButtonEnable";
    static constexpr const char* kFreeGemsDisableClip = "FreeGemsButtonDisable";
    static constexpr const char* kNoAdsDisableClip = "NoAdsButtonDisable";

    // Registers as the registry's title screen.
    void OnAwake() override;
    // Hides the debug control; greets a player past the equip tutorial with the character's voice.
    void Start() override;
    // Chooses the controls by progress and resets both offers, the no-adverts one to be checked at once.
    void OnEnable() override;
    // The free-gems offer, the gift box and the no-adverts button, in that order.
    void Update() override;

    engine::Ref<engine::GameObject> m_TapToPlay;
    bool m_bDisableCharacterSelect = false;
    engine::Ref<engine::GameObject> m_CharacterSelectButton;
    engine::Ref<engine::GameObject> m_CharacterSelectCTAIcon;
    engine::Ref<engine::GameObject> m_StadiumSelectButton;
    bool m_bDisableDailyChallenge = false;
    engine::Ref<engine::GameObject> m_DailyChallengeButton;
    bool m_bDisablePremiumGatcha = false;
    engine::Ref<engine::GameObject> m_PremiumGatchaButton;
    engine::Ref<engine::GameObject> m_PremiumGatchaCTAIcon;
    float m_fFreeGemsTimer = 0;
    engine::Ref<engine::Animation> m_FreeGemsButtonAnimation;
    bool m_bFreeGemsButtonVisible = false;
    // The gift box on the field; it fills this in itself when it is created.
    engine::Ref<engine::GameObject> m_TitleScreenFreeGiftBox;
    bool m_bFreeGiftAvailable = false;
    float m_fNoAdsTimer = 0;
    // Its object is the no-adverts button.
    engine::Ref<engine::Animation> m_NoAdsButtonAnimation;
    bool m_bNoAdsButtonVisible = false;
    engine::Ref<engine::Button> m_DebugData;
    // Check the no-adverts button in the next frame rather than after a second.
    bool m_bPokeNoAds = false;

private:
    void UpdateFreeGems();
    void UpdateFreeGiftBox();
    void UpdateNoAds();
};
