#pragma once

#include <functional>

namespace deskhost {

// Runs work on the main (UI) thread. Answers to the web view, events and window
// operations must happen there; services that work on other threads hand their
// results back through this. `post` is safe to call from any thread.
class main_dispatcher {
public:
    virtual ~main_dispatcher() = default;
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace deskhost
