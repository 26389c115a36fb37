// The parts pages are built from, as an editor's page templates would hold them: the page
// controller (slide and fade in, on, slide and fade out, off), a page root with its content, panels,
// labels and term-captioned buttons, all on the render layer "UI".
#pragma once

#include <memory>
#include <string>

#include "modules/UI/cButton.h"
#include "modules/UI/cPage.h"
#include "platform/engine/Math.h"

namespace engine {
class AnimatorController;
struct AnimatorStateTransition;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace PageKit {

// Seconds each transition plays.
inline constexpr float kTransitionSeconds = 0.25f;
// The name of a page's content object, the root's first child.
inline constexpr const char* kContentName = "Content";

// One controller for every page: triggers "TransitionIn" / "TransitionOut".
std::shared_ptr<const engine::AnimatorController> PageController();

// Makes `root` a page of that id: a stretched rectangle with the page component and the controller,
// and its content (returned), stretched and faded through a canvas group.
engine::GameObject& MakePage(engine::GameObject& root, cPage::ePage id);

// A rectangle of `size` centred on `anchor` (a fraction of the parent) moved by `offset`.
engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 offset,
                             engine::Vector2 size);
// A flat panel that touches pass through.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Color colour);
engine::Label& Text(engine::GameObject& parent, const std::string& name, const std::string& text, float size);
// A button with its caption, pressed by taps and, when asked, by the back key.
cButton& Button(engine::GameObject& parent, const std::string& name, cButton::eButton id, const std::string& caption,
                bool respondToBack);

// Puts the object and everything below it on the layer "UI".
void OnUILayer(engine::GameObject& object);

// A button drawn as a face with a symbol in `icon` instead of a caption.
cButton& IconButton(engine::GameObject& parent, const std::string& name, cButton::eButton id, engine::Color face,
                    engine::Color icon);
// Under the content of a page that takes taps on the field (the title, the continue page, the
// tutorial pop-up), the router that hands them to it; other pages get none.
void TapRouter(engine::GameObject& root, cPage::ePage id);

// A transition from any state into `destination` once `trigger` is set.
engine::AnimatorStateTransition OnTrigger(const std::string& destination, const std::string& trigger);

}  // namespace PageKit
