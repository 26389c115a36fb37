#include "game/Managers/TweakablesText.h"

#include <pugixml.hpp>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Log.h"

using Kelvane::RemoteData::InvariantParse;

std::optional<std::string> TweakablesText::Read(const Kelvane::RemoteData::cRemoteData& data, const std::string& key) {
    const pugi::xml_document* document = data.GetXmlDocument();
    if (!document) return std::nullopt;
    const pugi::xml_node element = document->child("tweakables").child(key.c_str());
    if (!element) return std::nullopt;
    const std::string text(InvariantParse::Trim(element.text().get()));
    if (text.empty()) return std::nullopt;
    return text;
}

std::vector<std::string> TweakablesText::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(InvariantParse::Trim(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<std::vector<int>> TweakablesText::Ints(const std::string& text, char separator) {
    std::vector<int> values;
    for (const std::string& part : Split(text, separator)) {
        const auto value = InvariantParse::Int32(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<int> TweakablesText::Int(const std::string& text) { return InvariantParse::Int32(text); }

std::optional<float> TweakablesText::Float(const std::string& text) { return InvariantParse::Single(text); }

void TweakablesText::LogMalformed(const std::string& key, const std::string& why) {
    engine::Log::Warning("[Tweakables] \"" + key + "\" is malformed (" + why + "); the values in use are kept");
}
