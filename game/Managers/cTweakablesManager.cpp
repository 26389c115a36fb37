/*
 * Passes the values of one remote data set on to the components that use them. Start listens for
 * the processed set and also applies one that is already there, so either order of arrival works.
 * Components register once, are updated on the spot, and are updated again in order of
 * registration by UpdateTweakables.
 */
#include "game/Managers/cTweakablesManager.h"

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Managers/ITweakable.h"
#include "game/Managers/TweakablesText.h"
#include "platform/engine/GameObject.h"

int cTweakablesManager::ExecutionOrder() const { return ExecutionOrder::TweakablesManager; }

void cTweakablesManager::Awake() {
    Main::TweakablesManager = this;
    engine::DontDestroyOnLoad(gameObject());
}

void cTweakablesManager::Start() {
    using Kelvane::RemoteData::cRemoteDataManager;
    m_RemoteData = cRemoteDataManager::RegisterComponent(
        [this](Kelvane::RemoteData::cRemoteData& data, const std::string& name) { onRemoteDataProcessed(data, name); },
        TweakablesText::kDataSetName);
    if (!cRemoteDataManager::Instance) return;
    // Covers a set that was processed before the callback above was registered.
    if (auto* data = cRemoteDataManager::Instance->GetRemoteDataSetWithName(TweakablesText::kDataSetName))
        onRemoteDataProcessed(*data, TweakablesText::kDataSetName);
}

void cTweakablesManager::onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& remoteData,
                                               const std::string& crcName) {
    // The callback is told the name of the set, and any other set is ignored. A set without a
    // document changes nothing.
    if (crcName != TweakablesText::kDataSetName) return;
    if (const pugi::xml_document* document = remoteData.GetXmlDocument()) ApplyDocument(*document, &remoteData);
}

void cTweakablesManager::RegisterForTweakablesUpdate(ITweakable& tweakable) {
    sRegistration registration;
    registration.m_Tweakable = &tweakable;
    // Engine objects bring a token that expires with them. Any other ITweakable is called without
    // such a check, so it must stay alive as long as updates can run.
    if (const auto* object = dynamic_cast<const engine::Object*>(&tweakable)) {
        registration.m_Alive = object->AliveToken();
        registration.m_bTracked = true;
    }
    m_TweakablesToUpdate.push_back(std::move(registration));
    // A component that registers after the data has arrived gets its values now instead of waiting
    // for the next round.
    tweakable.UpdateTweakables();
}

void cTweakablesManager::UpdateTweakables() {
    // Index loop: a component may register another while it is being updated.
    for (std::size_t i = 0; i < m_TweakablesToUpdate.size(); ++i) {
        // Copied because a registration during the update can move the vector's elements. The
        // newcomer is then reached by this same loop, after its first update on registering.
        const sRegistration registration = m_TweakablesToUpdate[i];
        // Without this test the raw pointer of a destroyed component would be called. Its entry is
        // skipped but stays in the list.
        if (registration.m_bTracked && registration.m_Alive.expired()) continue;
        registration.m_Tweakable->UpdateTweakables();
    }
}

std::int32_t cTweakablesManager::IsItemOnSale(const std::string& itemId) const {
    const auto it = m_ItemsOnSale.find(itemId);
    return it == m_ItemsOnSale.end() ? 0 : it->second;
}

bool cTweakablesManager::IsBestValueItem(const std::string& itemId) const {
    const auto it = m_BestValueItems.find(itemId);
    // Being listed is not enough: an item stored with false is no best value either.
    return it != m_BestValueItems.end() && it->second;
}

bool cTweakablesManager::IsBestSellerItem(const std::string& itemId) const {
    const auto it = m_BestSellerItems.find(itemId);
    return it != m_BestSellerItems.end() && it->second;
}
