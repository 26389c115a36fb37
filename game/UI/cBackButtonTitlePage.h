// The title page's back-key listener: on the bare title (no other page up beside the currency
// pages) the back key sends the application to the background without ending it.
#pragma once

#include "modules/UI/IUIBackButtonListener.h"
#include "platform/engine/Component.h"

class cBackButtonTitlePage : public engine::Component, public Varnel::UI::IUIBackButtonListener {
public:
    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // False while another page is up over the title, so that older listeners are asked.
    bool BackButtonPressed() override;

    void OnEnable() override { RegisterBackButton(); }
    void OnDisable() override { DeregisterBackButton(); }
};
