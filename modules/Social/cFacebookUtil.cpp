/*
 * Turns the graph's JSON answers into flat text records that the rest of the social code can read
 * without knowing JSON. Each reader parses the text into an object, checks the type at each level
 * before going deeper, and leaves out what is missing or of the wrong type instead of failing.
 * Callers therefore see an absent key or an empty result, not an exception, for a malformed
 * answer.
 */
#include "modules/Social/cFacebookUtil.h"

#include <algorithm>
#include <cctype>

#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using Kelvane::RemoteData::cRemoteData;

std::optional<Json> ParseObject(const std::string& text) {
    auto parsed = cRemoteData::ParseBoundedJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// A record value: texts as they are, numbers as written, flags as "True" or "False".
std::optional<std::string> Field(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
    // Only whole numbers become text, so an id sent as 42 reads "42"; a fraction, null, array or
    // object counts as absent.
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

// An absent or unusable value adds no key, so a record tells "not sent" apart from an empty text.
void CopyField(cFacebookUtil::Record& record, const Json& object, const char* key) {
    if (auto value = Field(object, key)) record[key] = std::move(*value);
}

void AppendFriends(std::vector<cFacebookUtil::Record>& friends, const Json& answer, const char* list) {
    const auto it = answer.find(list);
    if (it == answer.end() || !it->is_object()) return;
    const auto data = it->find("data");
    if (data == it->end() || !data->is_array()) return;
    for (const auto& entry : *data) {
        // Entries that are no objects are dropped, but an object with none of the known fields
        // still adds an empty record.
        if (!entry.is_object()) continue;
        cFacebookUtil::Record record;
        for (const char* key : {"id", "first_name", "last_name"}) CopyField(record, entry, key);
        if (const auto picture = entry.find("picture"); picture != entry.end())
            if (auto url = cFacebookUtil::DeserializePictureURLObject(*picture)) record["image_url"] = std::move(*url);
        if (const auto installed = entry.find("installed"); installed != entry.end() && installed->is_boolean())
            record["installed"] = installed->get<bool>() ? "True" : "False";
        else CopyField(record, entry, "installed");
        friends.push_back(std::move(record));
    }
}

}  // namespace

void cFacebookUtil::Log(const std::string& message) { engine::Log::Info(message); }
void cFacebookUtil::LogError(const std::string& message) { engine::Log::Error(message); }

// The bare "g" lets each later parameter start with "&": id 42 at 128 by 128 gives
// "/42/picture?g&width=128&height=128&redirect=false". The id and type go in unescaped, so the id
// has to pass IsGraphID first.
std::string cFacebookUtil::GetPictureURL(const std::string& facebookID, std::optional<std::int32_t> width,
                                         std::optional<std::int32_t> height, const std::string& type) {
    std::string url = "/" + facebookID + "/picture?g";
    if (width) url += "&width=" + std::to_string(*width);
    if (height) url += "&height=" + std::to_string(*height);
    if (!type.empty()) url += "&type=" + type;
    return url + "&redirect=false";
}

bool cFacebookUtil::IsGraphID(const std::string& id) {
    // all_of is true for an empty range, hence the separate test; "12_34" passes, "12/34" does
    // not.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || c == '_'; });
}

cFacebookUtil::Record cFacebookUtil::DeserializeJSONProfile(const std::string& text) {
    Record profile;
    const auto answer = ParseObject(text);
    if (!answer) return profile;
    for (const char* key : {"id", "first_name", "last_name"}) CopyField(profile, *answer, key);
    return profile;
}

// The two lists are joined without a duplicate check, so someone named in both appears twice.
std::vector<cFacebookUtil::Record> cFacebookUtil::DeserializeJSONFriends(const std::string& text) {
    std::vector<Record> friends;
    const auto answer = ParseObject(text);
    if (!answer) return friends;
    AppendFriends(friends, *answer, "invitable_friends");
    AppendFriends(friends, *answer, "friends");
    return friends;
}

cFacebookUtil::Record cFacebookUtil::GetFriendAtIndex(const std::vector<Record>& friends, std::int32_t index) {
    Log("Getting friend at index " + std::to_string(index));
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<std::size_t>(index) >= friends.size()) return {};
    return friends[static_cast<std::size_t>(index)];
}

std::optional<std::string> cFacebookUtil::DeserializePictureURLString(const std::string& text) {
    const auto answer = ParseObject(text);
    return answer ? DeserializePictureURLObject(*answer) : std::nullopt;
}

std::optional<std::string> cFacebookUtil::DeserializePictureURLObject(const nlohmann::ordered_json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto data = object.find("data");
    if (data == object.end() || !data->is_object()) return std::nullopt;
    const auto url = data->find("url");
    // get<std::string> throws on any other JSON type, so a null or numeric url has to be turned
    // away here.
    if (url == data->end() || !url->is_string()) return std::nullopt;
    return url->get<std::string>();
}
