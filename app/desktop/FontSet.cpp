/*
 * Opens faces on demand and caches them by clamped pixel size and weight, owning them until
 * destruction, so callers must not close them. The constructor probes the regular face at the
 * reference size; if that or SDL_ttf fails, Get answers null from then on.
 */
#include "app/desktop/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace app::desktop {

namespace {

std::string FontPath(bool bold) {
    return (engine::Files::PackagePath() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
}

}  // namespace

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("no text: ") + TTF_GetError());
        return;
    }
    m_usable = true;
    // Get refuses while m_usable is false, so the flag is raised before this probe.
    if (!Get(kReferencePixels)) m_usable = false;
}

FontSet::~FontSet() {
    for (auto& [key, face] : m_faces)
        if (face) TTF_CloseFont(face);
    // The faces must be closed before SDL_ttf shuts down.
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixels, bool bold) {
    if (!m_usable) return nullptr;
    // Clamping before the key is made lets sizes 1 and 4 share one face.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(pixels, bold);
    if (const auto it = m_faces.find(key); it != m_faces.end()) return it->second;
    const std::string path = FontPath(bold);
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixels);
    // A missing face is remembered as null, so it is logged once.
    if (!face) engine::Log::Error("cannot open the font " + path + ": " + TTF_GetError());
    m_faces.emplace(key, face);
    return face;
}

}  // namespace app::desktop
