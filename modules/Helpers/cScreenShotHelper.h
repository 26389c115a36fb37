// Turns a share button into a screenshot with a share text: a request waits for the end of the next
// rendered frame, so the picture is the finished screen; then the text for the button's kind is
// built, the screen captured and the platform's share sheet opened with both.
#pragma once

#include <optional>
#include <string>

#include "modules/UI/cButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cScreenShotHelper : public engine::Component {
public:
    using eButton = cButton::eButton;

    // COUNT while idle.
    eButton m_Type = eButton::COUNT;
    bool m_bTakeScreenshot = false;

    // Listens for the end of every rendered frame until destroyed.
    void Awake() override;
    void OnDestroy() override;

    // GAME_RESULT_SHARE, SHARE_CHARACTER_SHARE or STADIUM_UNLOCKED_SHARE; the work is done at the end
    // of the next rendered frame.
    void TakeScreenshot(eButton type);

    // The text shared for a kind of request, tags filled and "[Store Link]" removed; nullopt for a
    // kind that shares nothing. A missing stadium or character is logged and leaves its tag.
    std::optional<std::string> ShareText(eButton type) const;

    // At the end of a rendered frame: shares a pending request, else goes idle (and disabled).
    void OnEndOfFrame();

private:
    engine::Subscription m_EndOfFrame;
};
