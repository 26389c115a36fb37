// Assets loaded by path from the package's "resources" folder, kept while anyone holds them. Audio
// clips are WAVE files: the path "Audio/Sounds/SFX_GO" reads "resources/Audio/Sounds/SFX_GO.wav".
// Background loads and the unloading of unused assets report done from the next frame on.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// A background load or unload.
class ResourceRequest {
public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.f : 0.f; }
    // The loaded clip; null until done, and for a path that holds none.
    const std::shared_ptr<AudioClip>& asset() const { return m_asset; }

private:
    friend class Resources;
    bool m_done = false;
    std::shared_ptr<AudioClip> m_asset;
};

class Resources {
public:
    // The clip at `path`, loaded now or shared with an earlier load; null (and a warning) when the
    // file is missing or is not a readable WAVE file.
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadAudioClipAsync(const std::string& path);
    // Forgets every loaded asset that nobody holds any more.
    static std::shared_ptr<ResourceRequest> UnloadUnusedAssets();
};

}  // namespace engine
