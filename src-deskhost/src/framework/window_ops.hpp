#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

struct size_i {
    int width = 0;
    int height = 0;
};

struct position_i {
    int x = 0;
    int y = 0;
};

struct window_state {
    bool maximized = false;
    bool minimized = false;
    bool fullscreen = false;
    bool focused = false;
    bool visible = false;
    bool decorated = false;
    bool resizable = false;
    bool always_on_top = false;
};

// The operations a page may ask of its own window, implemented by the
// platform layer. All run on the main thread.
class window_ops {
public:
    virtual ~window_ops() = default;

    [[nodiscard]] virtual std::string label() const = 0;
    [[nodiscard]] virtual std::string title() const = 0;
    virtual void set_title(std::string_view title) = 0;
    [[nodiscard]] virtual window_state state() const = 0;
    [[nodiscard]] virtual size_i inner_size() const = 0;  // physical pixels
    [[nodiscard]] virtual size_i outer_size() const = 0;
    [[nodiscard]] virtual position_i inner_position() const = 0;
    [[nodiscard]] virtual position_i outer_position() const = 0;
    [[nodiscard]] virtual double scale_factor() const = 0;
    [[nodiscard]] virtual std::string theme() const = 0;  // "light" or "dark"
    virtual void minimize() = 0;
    virtual void maximize() = 0;
    virtual void toggle_maximize() = 0;
    virtual void close() = 0;
};

}  // namespace deskhost
