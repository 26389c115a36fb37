/*
 * Loads audio clips by path from the package's resources folder and keeps them in one shared map,
 * so a repeated load returns the same clip. The asynchronous calls hand their work to PostToMain
 * and report back through a shared request. Unloading drops the clips that nothing but the map
 * still holds.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Loaded() {
    static std::map<std::string, std::shared_ptr<AudioClip>> loaded;
    return loaded;
}

const bool kReset = StaticReset::Register([] { Loaded().clear(); });

// The last segment of the path, as the asset's name.
std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    if (const auto it = Loaded().find(path); it != Loaded().end()) return it->second;
    const std::filesystem::path relative = "resources/" + path + ".wav";
    // Clips stay inside the package folder, as every package read does.
    const bool inside = !relative.is_absolute() &&
                        std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    std::shared_ptr<AudioClip> clip = inside ? AudioClip::Load(NameOf(path), Files::PackagePath() / relative) : nullptr;
    // A failure is not stored in the map, so the next call for that path tries again.
    if (!clip) {
        Log::Warning("[Resources] No audio clip at \"" + path + "\"");
        return nullptr;
    }
    Loaded()[path] = clip;
    return clip;
}

std::shared_ptr<ResourceRequest> Resources::LoadAudioClipAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    PostToMain([request, path] {
        // Set before the done flag, so a finished request already has its clip, or null if loading
        // failed.
        request->m_asset = LoadAudioClip(path);
        request->m_done = true;
    });
    return request;
}

std::shared_ptr<ResourceRequest> Resources::UnloadUnusedAssets() {
    auto request = std::make_shared<ResourceRequest>();
    PostToMain([request] {
        // A count of 1 means the map's own reference is the last one; a clip still held elsewhere
        // stays loaded.
        std::erase_if(Loaded(), [](const auto& entry) { return entry.second.use_count() == 1; });
        request->m_done = true;
    });
    return request;
}

}  // namespace engine
