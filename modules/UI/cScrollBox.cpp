/*
 * Works in the scroll view's normalised position, where element i of n evenly spaced ones rests at
 * i / (n - 1). Setup sizes the content so that this holds. After that, Update picks one action a
 * frame: continue a glide, start a snap once a released drag has slowed down, or hold the forced
 * element. The drag handlers and the index methods only set the flags that steer this choice.
 * Whatever the action, the nearest element is reported each frame through RefreshElements.
 */
#include "modules/UI/cScrollBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/Runtime/Main.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"

namespace {

// An element's position along the axis: a rectangle's anchored position, else its local position.
float AxisPosition(const engine::GameObject& o, bool horizontal) {
    if (const auto* r = o.GetComponent<engine::RectTransform>())
        return horizontal ? r->anchoredPosition3D.x : r->anchoredPosition3D.y;
    const engine::Vector3 p = o.transform().localPosition;
    return horizontal ? p.x : p.y;
}

bool Approximately(float a, float b) {
    // The tolerance is relative: around 0.5 it is 0.0000005, and around zero only the tiny floor
    // remains.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

void cScrollBox::Awake() {
    if (!m_ScrollRect) return;
    m_Drag = m_ScrollRect->onDrag.Connect([this] { OnDrag(); });
    m_EndDrag = m_ScrollRect->onEndDrag.Connect([this] { DragEnd(); });
}

bool cScrollBox::Horizontal() const { return !m_ScrollRect || m_ScrollRect->horizontal || !m_ScrollRect->vertical; }

float cScrollBox::Position() const {
    if (!m_ScrollRect) return 0;
    return Horizontal() ? m_ScrollRect->horizontalNormalizedPosition() : m_ScrollRect->verticalNormalizedPosition();
}

float cScrollBox::Velocity() const {
    if (!m_ScrollRect) return 0;
    return Horizontal() ? m_ScrollRect->velocity().x : m_ScrollRect->velocity().y;
}

void cScrollBox::SetPosition(float p) {
    if (!m_ScrollRect) return;
    if (Horizontal()) m_ScrollRect->SetHorizontalNormalizedPosition(p);
    else m_ScrollRect->SetVerticalNormalizedPosition(p);
}

bool cScrollBox::Setup(std::int32_t numContent) {
    if (m_HasBeenSetup) return false;
    m_HasBeenSetup = true;
    if (m_ScrollRect) m_ScrollRect->inertia = true;
    const bool horizontal = Horizontal();
    if (m_StepSize <= 0 && Count() >= 2 && m_ContentHolders[0] && m_ContentHolders[1])
        m_StepSize = AxisPosition(*m_ContentHolders[1], horizontal) - AxisPosition(*m_ContentHolders[0], horizontal);
    // This is the distance from the first element to the last, not the full extent: five elements
    // 300 apart give 1200.
    m_TotalLength = m_StepSize * static_cast<float>(numContent - 1);
    auto* content = m_ContentHolder ? m_ContentHolder->GetComponent<engine::RectTransform>() : nullptr;
    auto* view = m_ScrollRect ? m_ScrollRect->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (content && view) {
        // The size is the rectangle's, whatever its anchors: grow the size delta by the difference.
        const engine::Rect now = content->rect(), viewRect = view->rect();
        // The content becomes the total length plus one view, so the scrollable range equals the
        // total length. With 1200 and a view of 800 it is 2000 wide, and position 1 lands on the
        // last element.
        if (horizontal) content->sizeDelta.x += m_TotalLength + viewRect.width - now.width;
        else content->sizeDelta.y += m_TotalLength + viewRect.height - now.height;
    }
    return true;
}

float cScrollBox::GetContentPositionPercentage(std::int32_t index) const {
    // A list with one element has a total length of 0, which must not reach the division.
    if (index < 0 || index >= Count() || !m_ContentHolders[index] || m_TotalLength == 0) return 0;
    return AxisPosition(*m_ContentHolders[index], Horizontal()) / m_TotalLength;
}

std::int32_t cScrollBox::FindNearest() const {
    if (Count() < 2) return 0;
    // Subtracting the first element's share lets the elements start at any offset in the content.
    const float p = Position(), origin = GetContentPositionPercentage(0);
    std::int32_t nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::int32_t i = 0; i < Count(); ++i) {
        const float distance = std::fabs(GetContentPositionPercentage(i) - origin - p);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void cScrollBox::GlideTo(float position) {
    m_TargetPosition = position;
    m_Lerping = true;
}

void cScrollBox::SetScrollIndex(std::int32_t index) {
    const std::int32_t n = Count();
    if (index < 0 || index >= n) return;
    m_Target = index;
    // The ends are set exactly, and index 0 is handled first so that a single element never
    // divides by zero.
    SetPosition(index == 0 ? 0.f : index == n - 1 ? 1.f : static_cast<float>(index) / static_cast<float>(n - 1));
    m_Lerping = false;
    m_DragInit = true;
    // Marks the snap as done, so Update does not glide away from the element just set.
    m_StartedSnap = true;
}

void cScrollBox::ScrollToIndex(std::int32_t index) {
    m_Target = index;
    // Releases the hold, which would otherwise pull the list back to the held element after the
    // glide.
    m_ForceIndex = -1;
    if (Count() < 2) return;
    GlideTo(static_cast<float>(index) / static_cast<float>(Count() - 1));
}

void cScrollBox::Scroll(bool bLeft) {
    // Steps from the target, not from the nearest element, so two quick presses from element 2
    // lead to element 4 even in mid-glide.
    const std::int32_t next = m_Target + (bLeft ? -1 : 1);
    if (next < 0 || next >= Count()) return;
    m_Target = next;
    m_ForceIndex = -1;
    if (Count() < 2) return;
    GlideTo(static_cast<float>(m_Target) / static_cast<float>(Count() - 1));
}

void cScrollBox::OnDrag() {
    // Drag events repeat while the finger moves; only the first one records the element the drag
    // began on.
    if (m_DragInit) {
        m_DragStartNearest = FindNearest();
        m_DragInit = false;
    }
    m_Lerping = false;
    // Allows one new snap, which Update starts after the release.
    m_StartedSnap = false;
    m_ForceIndex = -1;
}

// Besides preparing the next drag, this flag tells Update that the list has been let go and may
// snap.
void cScrollBox::DragEnd() { m_DragInit = true; }

void cScrollBox::OnEnable() {
    SetScrollIndex(m_LastNearest);
    // Holds the restored element until a drag, an arrow step or a glide to an index clears the
    // hold.
    m_ForceIndex = m_Target;
    RefreshElements(m_Target, false);
}

void cScrollBox::RefreshElements(std::int32_t index, bool bPlaySound) {
    if (bPlaySound && index != m_SelectedIndex && Main::AudioManager)
        Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_CHARACTERWHEEL);
    m_SelectedIndex = index;
}

void cScrollBox::Update() {
    if (!m_HasBeenSetup) return;
    const std::int32_t nearest = FindNearest();
    m_LastNearest = nearest;
    // Under two elements there is nothing to snap or glide between: the list stays at 0.
    if (Count() >= 2) {
        const float p = Position();
        if (m_Lerping) {
            // At speed 5 a frame of 0.02 s covers a tenth of the remaining way, so the glide slows
            // as it nears the target. The clamp stops a long frame from overshooting.
            const float step = std::clamp(m_SnapSpeed * engine::Time::deltaTime(), 0.f, 1.f);
            const float moved = p + (m_TargetPosition - p) * step;
            SetPosition(moved);
            if (Approximately(moved, m_TargetPosition)) m_Lerping = false;
        } else if (m_DragInit && !m_StartedSnap && std::fabs(Velocity()) < m_StartSnapSpeed) {
            // At either end the scroll view's own elasticity settles the list.
            if (p <= 0 || p >= 1) m_Target = nearest;
            else StartSnap();
        } else if (m_ForceIndex >= 0) {
            SetScrollIndex(m_ForceIndex);
        }
    }
    // Runs in every branch, so the wheel sound also plays for elements passed during a drag or
    // glide.
    RefreshElements(nearest, true);
}

// Needs at least two elements, since it divides by the last index; Update checks this. A negative
// velocity means the list is heading for higher indices.
void cScrollBox::StartSnap() {
    const std::int32_t c = Count() - 1;
    const float p = Position(), v = Velocity();
    const std::int32_t nearest = FindNearest();
    m_Target = nearest;
    if (nearest == m_DragStartNearest) {
        // The drag did not reach another element: a flick still moves one on.
        if (v < 0) ++m_Target;
        else if (v > 1) --m_Target;
    } else {
        // The margin is a quarter of the spacing between elements. With five elements and the
        // nearest at 0.5, a flick towards the end moves on to the next only past 0.5625.
        const float d = 0.25f / static_cast<float>(c);
        const float at = static_cast<float>(nearest) / static_cast<float>(c);
        if (v < 0 && at < p - d) ++m_Target;
        else if (v > 1 && at > p + d) --m_Target;
    }
    // A flick beyond the first or last element stays on it.
    m_Target = std::clamp(m_Target, 0, c);
    if (p > 0 && p < 1) GlideTo(static_cast<float>(m_Target) / static_cast<float>(c));
    m_StartedSnap = true;
}
