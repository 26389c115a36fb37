/*
 * Owns SDL's video subsystem, one window and its OpenGL context, and translates between SDL's
 * units and the engine's. The constructor acquires these in order and gives back what it holds
 * before it throws; the destructor releases them in reverse. UpdateDrawableSize keeps the window
 * and drawable sizes, which PumpEvents uses to turn pointer positions into engine pixels. Present
 * keeps one fence from each call to the next, so it must run with this context current.
 */
#include "app/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "app/desktop/Gl.h"

#include "app/desktop/DesktopInput.h"
#include "app/desktop/LoadedLibraries.h"
#include "app/desktop/WindowSize.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"

namespace app::desktop {

namespace {

// Long enough for any frame; a lost context or hung driver cannot hold the loop beyond it.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title) {
    // A touch screen reports fingers itself; SDL's mouse copies of them would double every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse copies are off as well: PumpEvents handles both kinds, so a mouse click must not
    // arrive as a finger too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts subsystem initialisations, so once this succeeds every way out owes one matching
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("no video: ") + SDL_GetError());

    // The usable bounds leave out panels and task bars. If SDL cannot tell them, the whole display
    // is taken, and failing that the 1280 by 720 set here.
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const WindowSize size = ChoosePortraitSize(usable.w, usable.h);

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!m_window) {
        // Some drivers offer no multisampled visual; a plain one will do.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                    size.height, flags);
    }
    // A constructor that throws never has its destructor run, so each failure from here on
    // releases by hand what was acquired.
    if (!m_window) {
        // Copied before the clean-up, since later SDL calls may overwrite the error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("no window: " + reason);
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("no OpenGL 3.3 core context: " + reason);
    }
    KeepLoadedLibraries();
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    m_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // Gives engine::Screen its first size without waiting for a resize event.
    UpdateDrawableSize();
}

DesktopWindow::~DesktopWindow() {
    // Deleting the fence needs a current context, so it goes first; it is null when nothing was
    // presented.
    if (m_inFlight) glDeleteSync(static_cast<GLsync>(m_inFlight));
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The window size is in the desktop's units and the drawable size in pixels; on a high-DPI display
// they differ, and the pixels are what the engine is told.
void DesktopWindow::UpdateDrawableSize() {
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    engine::Screen::SetSize(m_drawableWidth, m_drawableHeight);
    // The display's DPI is scaled by the pixel ratio: 96 with an 800 pixel drawable in a 400 unit
    // window becomes 192. When SDL knows no DPI, SetDpi is not called.
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0 &&
        m_windowWidth > 0)
        engine::Screen::SetDpi(ddpi * static_cast<float>(m_drawableWidth) / static_cast<float>(m_windowWidth));
}

bool DesktopWindow::PumpEvents(DesktopInput& input) {
    // Pixels per window unit; a window of zero size falls back to 1 instead of dividing by zero.
    const float sx = m_windowWidth > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(m_windowWidth) : 1.f;
    const float sy =
        m_windowHeight > 0 ? static_cast<float>(m_drawableHeight) / static_cast<float>(m_windowHeight) : 1.f;
    // SDL counts y down from the top, the engine up from the bottom. With a 400 by 800 window and
    // an 800 by 1600 drawable, the mouse at (100, 200) becomes (200, 1600 - 400), that is (200,
    // 1200).
    const auto mouse = [&](int x, int y) {
        return engine::Vector2{static_cast<float>(x) * sx,
                               static_cast<float>(m_drawableHeight) - static_cast<float>(y) * sy};
    };
    // Fingers arrive as fractions of the window, so the drawable size alone scales them: (0.25,
    // 0.75) on 800 by 1600 becomes (200, 400).
    const auto finger = [&](float x, float y) {
        return engine::Vector2{x * static_cast<float>(m_drawableWidth),
                               (1.f - y) * static_cast<float>(m_drawableHeight)};
    };
    // A quit event only clears this flag; the rest of the queue is still handled before the answer
    // goes back.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Once focus has gone, the release of a held button may never reach this
                    // window.
                    input.CancelAll();
                    input.SetFocused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_minimised) {
                    // Minimising is the desktop's going to the background; restoring, coming back.
                    m_minimised = true;
                    if (auto* world = engine::World::TryCurrent()) world->SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && m_minimised) {
                    // SDL also reports a restore when a maximised window returns to its normal
                    // size; the flag lets only one that follows a minimise resume the world.
                    m_minimised = false;
                    if (auto* world = engine::World::TryCurrent()) world->SetApplicationPaused(false);
                }
                break;
            // Typed characters come as UTF-8 with the keyboard layout applied, apart from the key
            // presses handled below.
            case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events made from touches are refused here too, so a finger counts once
                // even if the hint had no effect.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerDown(DesktopInput::kMousePointer, mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Only a drag with the left button held is passed on, not hovering.
                if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                    input.PointerMove(DesktopInput::kMousePointer, mouse(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerUp(DesktopInput::kMousePointer, mouse(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                input.PointerDown(FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, true),
                                  finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // Only a finger going down may claim an id; the motion or lift of an unknown one
                // gets -1 and is dropped.
                if (const int id = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0)
                    input.PointerMove(id, finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (const int id = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0) {
                    input.PointerUp(id, finger(e.tfinger.x, e.tfinger.y));
                    // Given up only after PointerUp has used the id, which the next finger down
                    // may then take.
                    m_fingerPointers.erase({e.tfinger.touchId, e.tfinger.fingerId});
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats its event; one press must give one swipe or tap.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_LEFT: input.Swipe({-1, 0}); break;
                    case SDLK_RIGHT: input.Swipe({1, 0}); break;
                    case SDLK_UP: input.Swipe({0, 1}); break;
                    case SDLK_DOWN: input.Swipe({0, -1}); break;
                    case SDLK_SPACE: input.TapCentre(); break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: input.Back(); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return open;
}

int DesktopWindow::FingerPointer(std::int64_t device, std::int64_t finger, bool allocate) {
    const auto key = std::make_pair(device, finger);
    if (const auto it = m_fingerPointers.find(key); it != m_fingerPointers.end()) return it->second;
    if (!allocate) return -1;
    // The smallest id above the mouse's that no finger down holds.
    int id = DesktopInput::kMousePointer + 1;
    // The map is ordered by finger, not by id, so passes repeat until one meets no clash. If its
    // entries hold mouse+2 and then mouse+1, the first pass moves to mouse+2, the second to
    // mouse+3, and the third confirms it.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& entry : m_fingerPointers)
            if (entry.second == id) {
                taken = true;
                ++id;
            }
    }
    m_fingerPointers[key] = id;
    return id;
}

void DesktopWindow::Present() {
    SDL_GL_SwapWindow(m_window);
    // One frame in flight at most: wait for the frame before this one to finish. A driver that
    // never blocks on a swap (the software rasteriser offscreen, a window without vsync) would
    // otherwise queue frames, and their buffers, without end.
    if (m_inFlight) {
        auto* previous = static_cast<GLsync>(m_inFlight);
        // The flush bit sends the fence to the GPU if it is still queued; otherwise the wait could
        // run to its full timeout. The result is ignored, so a timeout just lets the loop go on.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        glDeleteSync(previous);
    }
    // Signals once the commands issued before it are complete; the next Present waits on it.
    m_inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void DesktopWindow::Minimise() { SDL_MinimizeWindow(m_window); }

}  // namespace app::desktop
