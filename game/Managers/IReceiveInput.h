// The single receiver of touch gestures that the input manager serves: it states which presses it
// accepts and is told of presses, moves, lifts, swipes and cancels. Positions are screen pixels.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

class IReceiveInput {
public:
    virtual ~IReceiveInput() = default;

    // A second finger may press while one is down.
    virtual bool AllowMultitouch() = 0;
    // Only this finger index may press; -1 = any.
    virtual std::int32_t GetRequiredFingerIndex() = 0;
    // A press cancels the user interface's other pressed selectables.
    virtual bool TouchCancelsUI() = 0;
    // A pressed user-interface selectable cancels current presses.
    virtual bool UICancelsTouch() = 0;
    // Swipe threshold in pixels on a 212 dots-per-inch screen.
    virtual float GetMinimumSwipeLength() = 0;

    virtual void ProcessTapDown(std::int32_t touchID, engine::Vector2 position) = 0;
    // A pressed finger moved; the current position.
    virtual void ProcessTapStay(std::int32_t touchID, engine::Vector2 position) = 0;
    virtual void ProcessTapUp(std::int32_t touchID, engine::Vector2 start, engine::Vector2 end) = 0;
    // A press passed the swipe threshold (once per press).
    virtual void ProcessSwipe(std::int32_t touchID, engine::Vector2 start, engine::Vector2 end) = 0;
    virtual void ProcessTapCancel(std::int32_t touchID, engine::Vector2 end) = 0;
};
