// Feeds arbitrary bytes to an XML data set as a download of the "tweakables" document: the set
// takes the text, then every getter reads every key the shipped document has, as absolute
// expressions and relative to the root, with the number and truth forms and the keys' lists, and
// the attributes and elements the downloaded document brings itself. A text the set accepts must
// also survive its cached copy: the form it is saved in decodes and parses to the same text.
// Only std::runtime_error (a text that is not XML) may leave the set.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/RemoteData/LengthPrefixedString.h"
#include "framework/RemoteData/cRemoteData.h"
#include "game/Managers/TweakablesText.h"
#include "tests/fuzz/FuzzEnvironment.h"

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::LengthPrefixedString;

namespace {

// A set whose cached text can be looked at.
class CachedSet : public cRemoteData {
public:
    using cRemoteData::HeldText;
};

// Each input is a fresh download: the document held before is dropped.
CachedSet& Tweakables() {
    static CachedSet& set = []() -> CachedSet& {
        fuzzing::FuzzEnvironment::Get();
        auto& object = engine::GameObject::Create("RemoteDataManager");
        object.SetActive(false);
        auto& source = object.AddComponent<CachedSet>();
        source.m_CRCName = TweakablesText::kDataSetName;
        source.m_FileType = cRemoteData::eFileType::XML;
        source.m_SaveDownloadedFile = false;
        return source;
    }();
    set.m_DownloadedXml = std::make_unique<pugi::xml_document>();
    return set;
}

const std::vector<std::string>& ShippedKeys() {
    static const std::vector<std::string> keys = [] {
        pugi::xml_document shipped;
        if (!shipped.load_file(RB_SOURCE_DIR "/content/remote-data/tweakables.xml")) std::abort();
        std::vector<std::string> names;
        for (pugi::xml_node key : shipped.child("tweakables").children())
            if (key.type() == pugi::node_element) names.emplace_back(key.name());
        if (names.empty()) std::abort();
        return names;
    }();
    return keys;
}

void ReadKey(const cRemoteData& set, const std::string& key) {
    const std::string path = std::string(TweakablesText::kDataSetName) + "/" + key;
    set.GetStringFromXml(path, {}, "");
    set.GetIntFromXml(path, {}, 0);
    set.GetFloatFromXml(path, {}, 0.f);
    set.GetBoolFromXml(path, {}, false);
    const TweakablesText text(set);
    std::int32_t whole = 0;
    float decimal = 0;
    bool truth = false;
    text.Int(key, whole, 0, 100);
    text.Float(key, decimal, 0);
    text.Bool(key, truth);
    text.Ints(key, 2);
    using N = TweakablesText::eNumber;
    text.Rows(key, {N::WHOLE, N::DECIMAL, N::DECIMAL, N::WHOLE});
}

// Reads below the root by the names the document itself uses, as a consumer would with keys it
// expects there.
void ReadOwnNames(const cRemoteData& set) {
    const pugi::xml_node root = set.GetNodeFromXML(TweakablesText::kDataSetName);
    if (!root) return;
    int budget = 64;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element || --budget < 0) break;
        const std::string name = child.name();
        const pugi::xml_node node = set.GetNodeFromXML(name, root);
        set.GetIntFromXml(name, root, 0);
        set.GetFloatFromXml(name, root, 0.f);
        set.GetBoolFromXml(name, root, false);
        for (pugi::xml_attribute attribute : child.attributes()) {
            if (--budget < 0) break;
            set.GetStringFromXmlAttribute(attribute.name(), node, "");
            set.GetIntFromXmlAttribute(attribute.name(), node, 0);
            set.GetFloatFromXmlAttribute(attribute.name(), node, 0.f);
            set.GetStringFromXml(name + "/@" + attribute.name(), root, "");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string>& keys = ShippedKeys();
    CachedSet& set = Tweakables();
    try {
        set.SetData(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const std::string& key : keys) ReadKey(set, key);
    ReadOwnNames(set);

    // The cached copy is the held text in the length-prefixed form; the next start reads it back.
    const std::string held = set.HeldText();
    const std::string cached = LengthPrefixedString::Encode(held);
    if (LengthPrefixedString::Decode(cached) != held) std::abort();
    try {
        set.SetData(held);
    } catch (const std::runtime_error&) {
        std::abort();
    }
    if (set.HeldText() != held) std::abort();
    return 0;
}
