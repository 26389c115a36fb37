/*
 * Rewrites the text of the label on its own object, and does nothing when the object has no label.
 */
#include "modules/Helpers/cBuildYearSubstitution.h"

#include <string>

#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

void cBuildYearSubstitution::Start() {
    auto* label = gameObject().GetComponent<engine::Label>();
    if (!label) return;
    static constexpr std::string_view kPlaceholder = "YYYY";
    const std::string& year = Kelvane::Base::Runtime::KelvaneManager::BuildYear();
    std::string text = label->text();
    // The search resumes after the inserted year, so replaced text is not scanned again.
    for (auto at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, at + year.size()))
        text.replace(at, kPlaceholder.size(), year);
    label->SetText(std::move(text));
}
