// Adds the pages that are up, back to front, to the headless run's summary as "pages".
#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "modules/UI/cUIManager.h"

namespace {
const bool g_pagesField = RunSummary::Register("pages", [] {
    auto pages = nlohmann::ordered_json::array();
    if (const cUIManager* ui = Main::UIManager.get())
        for (cPage::ePage page : ui->ActivePagesInDrawOrder()) pages.push_back(cPage::PageName(page));
    return pages;
});
}  // namespace
