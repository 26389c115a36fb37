#include "game/Scenes/PageContent.h"

#include <map>

namespace PageContent {

namespace {

// Filled during static initialisation, so it is made on first use.
std::map<cPage::ePage, Builder>& Builders() {
    static std::map<cPage::ePage, Builder> builders;
    return builders;
}

}  // namespace

bool Register(cPage::ePage id, Builder builder) {
    Builders()[id] = builder;
    return true;
}

Builder Find(cPage::ePage id) {
    const auto found = Builders().find(id);
    return found == Builders().end() ? nullptr : found->second;
}

}  // namespace PageContent
