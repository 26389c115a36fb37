// The character page's controller: keeps the carousel's locks current with the store, jumps to a
// newly awarded character once the page is up, and equips the middle character on accept.
#pragma once

#include <string>

#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class cCharacterSelectScrollBox;

class cCharacterSelectScreen : public engine::Component, public IAwake {
public:
    engine::Ref<cCharacterSelectScrollBox> m_ScrollBox;
    // Look for a character to scroll to on the next frame.
    bool m_bDoOnce = false;

    // Registers with the character manager.
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Accept();
    void ScrollToCharacter(const std::string& soomlaID);
    void CheckForCharacterToScrollTo();
    void OnCharacterStoreEvent(cSingleSelectionCategory::EventType eventType, const std::string& itemId);

private:
    engine::Subscription m_Category;
};
