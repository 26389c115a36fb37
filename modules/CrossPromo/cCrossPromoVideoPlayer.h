// Stand-in: the cross-promotion video player as its tap button needs it: the player on screen, if
// any, and the video, location and store link it hands a press's callback. Nothing plays videos
// yet, so no instance exists unless one is created and VideoShown (video, location) is never raised.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class cCrossPromoVideoPlayer : public engine::Component {
public:
    // video, the last active location, the store link.
    using PressedCallback = std::function<void(const std::string&, const std::string&, const std::string&)>;

    static inline engine::Ref<cCrossPromoVideoPlayer> Instance;
    static inline engine::Event<const std::string&, const std::string&> VideoShown;

    // Tells the callback what was showing.
    void OnButtonPressed(const PressedCallback& callback) const;

    std::string m_CurrentVideo;
    std::string m_LastActiveLocation;
    std::string m_StoreLink;

    void Awake() override;
};
