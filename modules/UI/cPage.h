// A page of the user interface, shown and hidden by its id through the page manager. The id
// vocabulary below names every screen of the game.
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
