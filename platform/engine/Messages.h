// Engine messages: a text sent to a method of a scene object named by text, and closures posted to
// the main thread. Both may be sent from any thread; they are queued and delivered on the main
// thread at the start of the next frame.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Messages {
public:
    static void SendMessage(const std::string& objectName, const std::string& method, const std::string& text);
    static void PostToMain(std::function<void()> closure);
    // Runs by the world at the start of a frame.
    static void DeliverPending();
};

inline void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    Messages::SendMessage(objectName, method, text);
}
inline void PostToMain(std::function<void()> closure) { Messages::PostToMain(std::move(closure)); }

}  // namespace engine
