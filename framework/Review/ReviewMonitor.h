// The object the Android review class answers: made by the framework root on its child
// "InAppReviewMonitor", it connects the review flow when created, hands each reply to it, and
// disconnects when the application quits.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kelvane::Base::InAppReview {

class ReviewMonitor : public engine::Component {
public:
    static constexpr const char* ObjectName = "InAppReviewMonitor";
    static constexpr const char* CallbackMethod = "ReviewCallback";

    static inline engine::Ref<ReviewMonitor> Instance;

    // Queues the monitor with the framework root (run before the first scene loads).
    static void AddToKelvaneManager();

    void Awake() override;
    void OnApplicationQuit() override;
};

}  // namespace Kelvane::Base::InAppReview
