// Stand-in: the cross-promotion asset data as the promotion panels and the video player use it:
// the download events, the manifest of assets with the path of each (downloaded or inside the
// package), and the catalogue of promoted games read from the asset "Catalog.json.dat". Nothing
// downloads yet: the manifest holds what was put in it, Init loads nothing, and the events are
// raised only by tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Kelvane::CrossPromo {

class cRemoteCrossPromoData : public engine::Component {
public:
    // One promoted game of the catalogue.
    struct sCatalogItem {
        std::string m_iosBundleID;
        std::string m_AndroidBundleID;
        std::string m_Video;
        std::string m_IOSID;
        // Lower first.
        std::int32_t m_iPriority = 9999;
        std::vector<std::string> m_Tags;
        std::vector<std::string> m_URLSchemes;
        std::string m_GameName;

        bool DoesTagExist(const std::string& tag) const;
    };

    static inline engine::Event<> OnStartDownloadingAssets;
    // True when the queue emptied after a good download.
    static inline engine::Event<bool> OnFinishedDownloadingAssets;

    void Init();
    // Empty, with a log line, when the manifest has no entry for the asset.
    std::string GetAssetPath(const std::string& assetName, bool& isEmbedded) const;
    // Replaces `items` with the catalogue's games; leaves it as it was when there is no readable one.
    void GetCatalogItems(std::vector<sCatalogItem>& items) const;

    // Asset name -> {"assetData": file name, "crc": checksum text}.
    std::map<std::string, std::map<std::string, std::string>> m_AssetManifest;
};

}  // namespace Kelvane::CrossPromo
