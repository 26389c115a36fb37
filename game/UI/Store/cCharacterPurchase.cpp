/*
 * Ties a character record to the inherited store button: SetCharacter supplies the store id that
 * PurchaseItem later sends to the character manager, and RefreshItem derives the label from the
 * record's unlock type.
 */
#include "game/UI/Store/cCharacterPurchase.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "platform/engine/Label.h"

void cCharacterPurchase::SetCharacter(cCharacterManager::Item character) {
    m_CharacterItem = std::move(character);
    if (m_CharacterItem) SetSoomlaID(m_CharacterItem->m_SoomlaID);
}

void cCharacterPurchase::PurchaseItem() {
    if (Main::CharacterManager) Main::CharacterManager->PurchaseCharacter(m_SoomlaItemID);
}

void cCharacterPurchase::RefreshItem() {
    if (!m_CharacterItem || !m_ValueText) return;
    using eUnlockType = cCharacterManager::eUnlockType;
    const cCharacterManager::cCharacterItem& character = *m_CharacterItem;
    if (character.m_UnlockType == eUnlockType::GEMS) {
        m_ValueText->SetText(std::to_string(character.m_UnlockAmount));
    } else if (character.m_UnlockType == eUnlockType::VIDEOS) {
        const auto& save = Main::SaveDataComponentVurnStore;
        const std::string currency = Varnel::Store::cVurnStoreCatalog::GetRVCurrencyForCharacter(character.m_SoomlaID);
        // Watched videos are kept as a currency looked up by character; without save data the
        // count is 0, so the full amount shows.
        const std::int32_t watched = save ? save->GetCurrency(currency) : 0;
        // An amount of 5 with 2 watched shows x3.
        m_ValueText->SetText("<size=90%>WATCH\n<size=80%>x<size=100%>" +
                             std::to_string(character.m_UnlockAmount - watched) + " AD");
    }
}
