// Feeds arbitrary text to the game-services sign-in reader: the split into id, name and picture
// must give back the text, and the picture (Base64 of PNG or JPEG bytes) either decodes within the
// picture limits or fails with a reason. The raw bytes also go to the picture decoder itself, so
// the decoder is reached without the cost of finding valid Base64 first.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "framework/GameServices/AndroidGameServicesManager.h"
#include "framework/GameServices/GameServicesSocialService.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureDecoding.h"

using Kelvane::GameServices::AndroidGameServicesManager;
using Kelvane::GameServices::GameServicesSocialService;

namespace {

void CheckPicture(const std::shared_ptr<engine::Texture>& picture, const std::string& error) {
    if (!picture) {
        if (error.empty()) std::abort();
        return;
    }
    if (picture->width() <= 0 || picture->height() <= 0 || picture->width() > engine::kMaxPictureSide ||
        picture->height() > engine::kMaxPictureSide)
        std::abort();
    if (picture->pixels().size() != static_cast<std::size_t>(picture->width()) * picture->height() * 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto signIn = AndroidGameServicesManager::ParseSignInText(text);
    const auto comma = text.find(',');
    if (!signIn) {
        if (comma != std::string::npos && comma != 0) std::abort();
    } else {
        if (signIn->id.empty() || signIn->id.find(',') != std::string::npos) std::abort();
        if (signIn->picture.find(',') != std::string::npos) std::abort();
        if (text != signIn->id + "," + signIn->name && text != signIn->id + "," + signIn->name + "," + signIn->picture)
            std::abort();
        std::string error;
        CheckPicture(GameServicesSocialService::DecodePicture(signIn->picture, &error), error);
    }
    std::string error;
    CheckPicture(engine::DecodeTexture(std::span<const std::uint8_t>(data, size), &error), error);
    return 0;
}
