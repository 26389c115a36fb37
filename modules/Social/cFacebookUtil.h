// Static helpers of the social-network component: its log lines, the picture path of a network id,
// and the readers of the graph's profile, friends and picture answers. Answers are read with the
// remote data's bounded JSON reader, so a hostile answer cannot nest without limit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class cFacebookUtil {
public:
    using Record = std::map<std::string, std::string>;

    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    // "/ID/picture?g", then the size and type asked for, always with "&redirect=false".
    static std::string GetPictureURL(const std::string& facebookID, std::optional<std::int32_t> width = std::nullopt,
                                     std::optional<std::int32_t> height = std::nullopt,
                                     const std::string& type = "");
    // A network id fit for a graph path: digits and underscores only, not empty.
    static bool IsGraphID(const std::string& id);

    // The profile's "id", "first_name" and "last_name", each only when present; empty for an answer
    // that is no JSON object.
    static Record DeserializeJSONProfile(const std::string& text);
    // The friends: the "data" entries of "invitable_friends", then those of "friends". Each holds
    // "id", "first_name", "last_name", "image_url" (the picture's "data" / "url") and "installed"
    // ("True" or "False") where the answer has them.
    static std::vector<Record> DeserializeJSONFriends(const std::string& text);
    // The friend at `index` (logged); an empty record past the end.
    static Record GetFriendAtIndex(const std::vector<Record>& friends, std::int32_t index);
    // The "url" inside "data"; none when absent.
    static std::optional<std::string> DeserializePictureURLString(const std::string& text);
    static std::optional<std::string> DeserializePictureURLObject(const nlohmann::ordered_json& object);
};
