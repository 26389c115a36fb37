// The buy button of a character entry: the character manager decides how the character is bought;
// the value label shows its gem cost or the videos still to watch.
#pragma once

#include "game/Managers/cCharacterManager.h"
#include "modules/UI/Store/cStoreItemIAP.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

class cCharacterPurchase : public cStoreItemIAP {
public:
    // Binds the button to the record's store item.
    void SetCharacter(cCharacterManager::Item character);
    void SetValueText(engine::Label* label) { m_ValueText = label; }
    void PurchaseItem() override;

    cCharacterManager::Item m_CharacterItem;
    engine::Ref<engine::Label> m_ValueText;

protected:
    // A character sold for real money leaves the label alone: its price is the base's price label.
    void RefreshItem() override;
};
