// A scroll list that settles on one element: let go, it glides to the nearest element, or to the
// next one when the flick went that way; arrows step one element; a page can hold it on an element
// until the player drags. Along the scroll view's one axis (horizontal unless it scrolls only
// vertically). Subclasses (the character carousel) extend the virtual steps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

class cScrollBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_ContentHolder;
    float m_SnapSpeed = 5;
    // Canvas units per second.
    float m_StartSnapSpeed = 700;
    // 0 or less: measured from the first two elements at set-up.
    float m_StepSize = 300;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    std::vector<engine::Ref<engine::GameObject>> m_ContentHolders;
    float m_TotalLength = 0;
    bool m_Lerping = false;
    float m_TargetPosition = 0;
    std::int32_t m_Target = 0;
    bool m_DragInit = true;
    std::int32_t m_DragStartNearest = 0;
    bool m_StartedSnap = false;
    std::int32_t m_ForceIndex = -1;
    bool m_HasBeenSetup = false;
    std::int32_t m_SelectedIndex = -1;
    std::int32_t m_LastNearest = 0;

    // Listens to the scroll view's drags.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    virtual void DragEnd();
    virtual void OnDrag();
    // One element towards the start (bLeft) or the end, when there is one.
    virtual void Scroll(bool bLeft);
    // Reports the element now selected; the wheel sound when it changed and bPlaySound.
    virtual void RefreshElements(std::int32_t index, bool bPlaySound);

    // First call only: sizes the content for numContent elements; true on that call.
    bool Setup(std::int32_t numContent);
    // Jumps to the element at once (ignored outside the list).
    void SetScrollIndex(std::int32_t index);
    // Glides to the element.
    void ScrollToIndex(std::int32_t index);
    void MoveToNextContent() { Scroll(false); }
    void MoveToPreviousContent() { Scroll(true); }
    // The element nearest the scroll position; the lowest index on a tie.
    std::int32_t FindNearest() const;
    // The element's position along the axis as a share of the total length.
    float GetContentPositionPercentage(std::int32_t index) const;

protected:
    bool Horizontal() const;
    // The scroll view's normalised position and velocity along the axis.
    float Position() const;
    float Velocity() const;
    void SetPosition(float p);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_ContentHolders.size()); }
    void GlideTo(float position);
    void StartSnap();

private:
    engine::Subscription m_Drag;
    engine::Subscription m_EndDrag;
};
