/*
 * Hands the title screen a pointer to this box's game object as the box wakes.
 */
#include "game/UI/cTitleScreenFreeGiftBox.h"

#include "framework/Runtime/Main.h"
#include "game/UI/cTitleScreen.h"
#include "platform/engine/GameObject.h"

void cTitleScreenFreeGiftBox::Awake() {
    // With no title screen at this moment nothing is recorded, and Awake does not try again.
    if (Main::TitleScreen) Main::TitleScreen->m_TitleScreenFreeGiftBox = &gameObject();
}
