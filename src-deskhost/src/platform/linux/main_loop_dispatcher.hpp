#pragma once

#include "framework/main_dispatcher.hpp"

namespace deskhost::gtk {

// Posts work onto the GLib default main context. Always queues, even when
// called on the main thread, so an answer never re-enters the code that
// produced it.
class main_loop_dispatcher final : public main_dispatcher {
public:
    void post(std::function<void()> task) override;
};

}  // namespace deskhost::gtk
