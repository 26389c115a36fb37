// Stand-in: a page of the user interface as its id alone, with no content and no transitions. Pages
// are shown and hidden by id through the page manager; the id list (cPage_Pages.h) names every
// screen of the game.
#pragma once

#include <cstdint>

#include "framework/Helpers/EnumList.h"
#include "modules/UI/cPage_Pages.h"
#include "platform/engine/Component.h"

class cPage : public engine::Component {
public:
    // The ids and, through PageName, their names come from the one list in cPage_Pages.h.
    enum class ePage : std::int32_t { CPAGE_PAGES(RB_ENUM_LIST_ENTRY) };

    // The enumerator's name ("TITLE_SCREEN"); "UNKNOWN" for ids outside the list.
    static const char* PageName(ePage page);
};
