#include "modules/UI/cPage.h"

#include <iterator>

namespace {

constexpr const char* kPageNames[] = {CPAGE_PAGES(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kPageValues[] = {CPAGE_PAGES(RB_ENUM_LIST_VALUE)};
static_assert(EnumList::IsSequential(kPageValues));

}  // namespace

const char* cPage::PageName(ePage page) {
    const auto index = static_cast<std::size_t>(page);
    return index < std::size(kPageNames) ? kPageNames[index] : "UNKNOWN";
}
