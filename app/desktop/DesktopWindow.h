// The desktop player's window: SDL video with an OpenGL 3.3 core context, portrait by default,
// resizable and high-DPI aware. It reports its drawable size to engine::Screen and turns the
// window's mouse, touch and key events into DesktopInput calls.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace app::desktop {

class DesktopInput;

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesktopWindow {
public:
    // Throws WindowError (no video driver, no OpenGL 3.3 context) with SDL's reason.
    explicit DesktopWindow(const std::string& title);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event; false once the window has been closed.
    bool PumpEvents(DesktopInput& input);
    void Present();
    // To the task bar; the game runs on behind it.
    void Minimise();

    int drawableWidth() const { return m_drawableWidth; }
    int drawableHeight() const { return m_drawableHeight; }
    // True when buffer swaps wait for the display (so the loop need not sleep).
    bool vsync() const { return m_vsync; }

private:
    void UpdateDrawableSize();
    // SDL's finger ids are large and per device; the engine's are small and reused once lifted.
    int FingerPointer(std::int64_t device, std::int64_t finger, bool allocate);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    void* m_inFlight = nullptr;  // the fence of the frame presented last
    int m_drawableWidth = 0, m_drawableHeight = 0;
    int m_windowWidth = 0, m_windowHeight = 0;
    bool m_vsync = false;
    // Minimised: the application is in the background until the window is restored.
    bool m_minimised = false;
    std::map<std::pair<std::int64_t, std::int64_t>, int> m_fingerPointers;
};

}  // namespace app::desktop
