/*
 * Records a share request and carries it out from the end-of-frame callback. TakeScreenshot only
 * sets the kind and a flag; OnEndOfFrame consumes them, builds the text, captures the screen and
 * opens the share sheet. The first frame end without a request puts the component back to idle.
 */
#include "modules/Helpers/cScreenShotHelper.h"

#include <cstdint>
#include <vector>

#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Helpers/RunProgress.h"
#include "modules/Helpers/ShareSubjects.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderPipelineManager.h"

namespace {

void ReplaceAll(std::string& text, const std::string& tag, const std::string& with) {
    // Continuing after the inserted text keeps a replacement that contains the tag from being
    // replaced again without end.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size()))
        text.replace(at, tag.size(), with);
}

}  // namespace

void cScreenShotHelper::Awake() {
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // drops it.
    m_EndOfFrame = engine::RenderPipelineManager::endFrameRendering.Connect([this] { OnEndOfFrame(); });
}

void cScreenShotHelper::OnDestroy() { m_EndOfFrame = {}; }

void cScreenShotHelper::TakeScreenshot(eButton type) {
    // One request is held at a time: a second call before the frame ends replaces the first one's
    // kind.
    m_Type = type;
    m_bTakeScreenshot = true;
    SetEnabled(true);
}

std::optional<std::string> cScreenShotHelper::ShareText(eButton type) const {
    using Sharing = ScriptLocalization::Sharing;
    std::string text;
    switch (type) {
        case eButton::STADIUM_UNLOCKED_SHARE:
            text = Sharing::ShareSet();
            if (const auto name = ShareSubjects::LastAwardedStadiumName()) ReplaceAll(text, "[SET]", *name);
            else engine::Log::Error("Unable to share this stadium; no stadium found", this);
            break;
        case eButton::SHARE_CHARACTER_SHARE:
            text = Sharing::ShareCharacter();
            if (const auto name = ShareSubjects::LastAwardedCharacterName()) ReplaceAll(text, "#character_name", *name);
            else engine::Log::Error("Unable to share this character; no character found", this);
            break;
        case eButton::GAME_RESULT_SHARE:
            text = Sharing::ShareScore();
            ReplaceAll(text, "[SCORE]", std::to_string(RunProgress::TotalDistance()));
            break;
        // COUNT, the idle value, also ends up here.
        default: return std::nullopt;
    }
    ReplaceAll(text, "[Store Link]", "");
    return text;
}

void cScreenShotHelper::OnEndOfFrame() {
    if (!m_bTakeScreenshot) {
        m_Type = eButton::COUNT;
        SetEnabled(false);
        return;
    }
    // The request is copied and cleared before any work, so a kind without a share text is dropped
    // instead of being tried again on the next frame.
    const eButton type = m_Type;
    m_bTakeScreenshot = false;
    m_Type = eButton::COUNT;
    const auto text = ShareText(type);
    if (!text) return;
    using Kelvane::Base::Runtime::PlatformUtils;
    Varnel::VurnApp* app = Main::VurnApp.get();
    const std::string subject = app ? app->GetAppName() : std::string();
    std::vector<std::uint8_t> png;
    // Without the application object the picture and the subject stay empty, yet the share sheet
    // still opens with the text.
    if (app) png = app->TakeScreenshot()->EncodeToPNG();
    PlatformUtils::ShowShareSheet(*text, subject, png, PlatformUtils::ShareAppURL());
}
