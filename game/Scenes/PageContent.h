// The screens laid out so far: each page's file registers the builder of its template here, and the
// interface builds a placeholder for every page id without one.
#pragma once

#include "modules/UI/cPage.h"

namespace engine {
class GameObject;
}

namespace PageContent {

// Lays out the whole page under `root`: `PageKit::MakePage`, then its content. The caller puts it on
// the layer "UI" afterwards.
using Builder = void (*)(engine::GameObject& root);

// Called by a static registration in the page's own file; returns true so it can initialise a constant.
bool Register(cPage::ePage id, Builder builder);
// The page's builder, or null while the page is still a placeholder.
Builder Find(cPage::ePage id);

}  // namespace PageContent
