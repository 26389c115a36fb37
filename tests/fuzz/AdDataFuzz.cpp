// Feeds arbitrary bytes to the advert library's readers of outside text: its data set "ads" (from
// the content network) and the device file's "ads" key, laid over each other. Whatever the text,
// the library either takes an object within the bound or keeps its old data, and every answer it
// then gives is well-formed JSON.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/AdConfig.h"
#include "platform/ads/library/AdLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string reason;
    if (const auto document = ads::ParseObject(text, reason)) {
        try {
            ads::CheckSettings(*document);
        } catch (const std::invalid_argument&) {
        }
        std::string faults;
        ads::ReadConfig(ads::Overlay(*document, *document), faults);
    }

    // A fresh library per input: no engine table, so it records and logs nothing.
    ads::AdLibrary library;
    library.PreInit("AdFrameworkManager");
    library.Init("AdFrameworkManager", "{}", nullptr);
    library.SetNewData(text.c_str());
    for (ads::Kind kind : {ads::Kind::Interstitial, ads::Kind::Rewarded, ads::Kind::Banner, ads::Kind::OfferWall}) {
        const auto locations = nlohmann::json::parse(library.Locations(kind), nullptr, false);
        if (!locations.is_object() || !locations["locations"].is_array()) std::abort();
        for (const auto& name : locations["locations"]) {
            const std::string location = name.get<std::string>();
            library.Show(kind, location.c_str(), nullptr);
            library.AvailableTime(location.c_str());
            library.Remaining(kind, location.c_str());
        }
        library.FinishAdvert();
        library.Drain();
    }
    return 0;
}
