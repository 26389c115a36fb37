/*
 * Keeps service pointers in a table indexed by the type's number, while Self is a built-in object
 * outside the table that callers cannot replace.
 */
#include "framework/SocialPlay/SocialPlay.h"

#include <array>

#include "framework/SocialPlay/SelfService.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::SocialPlay {
namespace {

std::array<IService*, 4> g_services{};

const bool g_reset = engine::StaticReset::Register([] { g_services = {}; });

}  // namespace

IService& SocialPlay::SelfService() {
    // The class keyword is needed because the plain name means the member function here.
    static class SelfService self;
    return self;
}

IService* SocialPlay::Service(eSocialType type) {
    if (type == eSocialType::SOCIAL_SELF) return &SelfService();
    const auto index = static_cast<std::size_t>(type);
    return index < g_services.size() ? g_services[index] : nullptr;
}

// The table does not own the service, which must outlive its entry; null unregisters it.
void SocialPlay::SetService(eSocialType type, IService* service) {
    const auto index = static_cast<std::size_t>(type);
    if (type != eSocialType::SOCIAL_SELF && type != eSocialType::SOCIAL_INVALID && index < g_services.size())
        g_services[index] = service;
}

const cSocialPlayerData& SocialPlay::NoPlayerData() {
    static const cSocialPlayerData none;
    return none;
}

}  // namespace Kelvane::SocialPlay
