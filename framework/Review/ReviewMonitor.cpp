/*
 * Ties the review flow to the framework root's lifetime. A static initialiser registers the
 * queuing callback, the root later creates the component, and Awake routes Java replies into
 * Review.
 */
#include "framework/Review/ReviewMonitor.h"

#include "framework/Review/Review.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Base::InAppReview {
namespace {

[[maybe_unused]] const bool g_queued = engine::RuntimeInitialize::Register(
    engine::RuntimeInitializeLoadType::BeforeSceneLoad, [] { ReviewMonitor::AddToKelvaneManager(); });

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { ReviewMonitor::Instance = {}; });

}  // namespace

void ReviewMonitor::AddToKelvaneManager() {
    Runtime::KelvaneManager::AddComponentOnStart<ReviewMonitor>(ObjectName);
}

void ReviewMonitor::Awake() {
    // A second monitor only logs a warning and then takes over as Instance.
    if (Instance) engine::Log::Warning("ReviewMonitor already initialised", this);
    Instance = this;
    // Registered before Connect, so a handler exists by the time the Java class learns this
    // object's name.
    RegisterMessage(CallbackMethod, [](const std::string& text) { Review::OnReply(text); });
    Review::Connect(gameObject().name(), CallbackMethod);
}

void ReviewMonitor::OnApplicationQuit() { Review::Disconnect(); }

}  // namespace Kelvane::Base::InAppReview
