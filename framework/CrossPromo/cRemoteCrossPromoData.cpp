#include "framework/CrossPromo/cRemoteCrossPromoData.h"

#include <algorithm>

#include "framework/CrossPromo/CrossPromoDebug.h"
#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Files.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::CrossPromo {

namespace {

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    cRemoteCrossPromoData::OnStartDownloadingAssets.Clear();
    cRemoteCrossPromoData::OnFinishedDownloadingAssets.Clear();
});

constexpr const char* kEmbeddedPrefix = "EmbeddedRemoteData_";

std::vector<std::string> Strings(const nlohmann::ordered_json& element, const char* member) {
    std::vector<std::string> out;
    if (const auto it = element.find(member); it != element.end() && it->is_array())
        for (const auto& value : *it)
            if (value.is_string()) out.push_back(value.get<std::string>());
    return out;
}

std::string Text(const nlohmann::ordered_json& element, const char* member) {
    const auto it = element.find(member);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool cRemoteCrossPromoData::sCatalogItem::DoesTagExist(const std::string& tag) const {
    return std::find(m_Tags.begin(), m_Tags.end(), tag) != m_Tags.end();
}

void cRemoteCrossPromoData::Init() {}

std::string cRemoteCrossPromoData::GetAssetPath(const std::string& assetName, bool& isEmbedded) const {
    const auto entry = m_AssetManifest.find(assetName);
    if (entry == m_AssetManifest.end()) {
        CrossPromoDebug::Log("GetAsset(" + assetName + ") failed");
        return {};
    }
    const auto data = entry->second.find("assetData");
    const std::string file = data == entry->second.end() ? std::string() : data->second;
    isEmbedded = file.find(kEmbeddedPrefix) != std::string::npos;
    if (isEmbedded) return (engine::Files::PackagePath() / file).string();
    return engine::Files::PersistentDataPath().string() + "/_crossPromo_" + file;
}

void cRemoteCrossPromoData::GetCatalogItems(std::vector<sCatalogItem>& items) const {
    bool embedded = false;
    const std::string path = GetAssetPath("Catalog.json.dat", embedded);
    if (path.empty()) return;
    const auto text = engine::Files::ReadText(path);
    if (!text) return;
    const auto json = RemoteData::cRemoteData::ParseBoundedJson(*text);
    if (!json || !json->is_object() || !json->contains("catalog") || !(*json)["catalog"].is_array()) return;
    items.clear();
    for (const auto& element : (*json)["catalog"]) {
        if (!element.is_object() || !element.contains("iosBundleID") || !element.contains("video") ||
            !element.contains("iosID"))
            continue;
        sCatalogItem item;
        item.m_iosBundleID = Text(element, "iosBundleID");
        item.m_AndroidBundleID = element.contains("androidBundleID") ? Text(element, "androidBundleID") : item.m_iosBundleID;
        item.m_Video = Text(element, "video");
        item.m_IOSID = Text(element, "iosID");
        item.m_Tags = Strings(element, "tags");
        item.m_URLSchemes = Strings(element, "urlSchemes");
        item.m_iPriority = RemoteData::InvariantParse::Int32(Text(element, "priority")).value_or(9999);
        item.m_GameName = Text(element, "gameName");
        items.push_back(std::move(item));
    }
}

}  // namespace Kelvane::CrossPromo
