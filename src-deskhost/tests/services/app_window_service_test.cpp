#include "services/app_window/app_window_service.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service_harness.hpp"

namespace deskhost {
namespace {

using testing::service_host;

// The platform's window, recorded: the real one needs a display and is
// exercised by the end-to-end tests.
class recording_window final : public window_ops {
public:
    [[nodiscard]] std::string label() const override { return "main"; }
    [[nodiscard]] std::string title() const override { return m_title; }
    void set_title(std::string_view title) override { m_title = title; }
    [[nodiscard]] window_state state() const override { return m_state; }
    [[nodiscard]] size_i inner_size() const override { return {1280, 800}; }
    [[nodiscard]] size_i outer_size() const override { return {1282, 837}; }
    [[nodiscard]] position_i inner_position() const override { return {11, 48}; }
    [[nodiscard]] position_i outer_position() const override { return {10, 10}; }
    [[nodiscard]] double scale_factor() const override { return 1.5; }
    [[nodiscard]] std::string theme() const override { return "dark"; }
    void minimize() override { calls.emplace_back("minimize"); }
    void maximize() override { calls.emplace_back("maximize"); }
    void toggle_maximize() override { calls.emplace_back("toggle_maximize"); }
    void close() override { calls.emplace_back("close"); }

    std::string m_title = "TORVANIS PDV";
    window_state m_state{.maximized = true, .focused = true, .visible = true, .decorated = true, .resizable = true};
    std::vector<std::string> calls;
};

class AppWindowService : public ::testing::Test {
protected:
    AppWindowService() { register_app_window_service(host.router(), host.runtime(), window, host.config().identity); }

    service_host host;
    recording_window window;
};

TEST_F(AppWindowService, AnswersQueries) {
    struct row {
        const char* command;
        json expected;
    };
    const row rows[] = {
        {"plugin:app|name", "TORVANIS PDV"},
        {"plugin:app|identifier", "com.brisko.shop.pdv"},
        {"plugin:app|version", host.config().identity.version},
        {"plugin:app|app_framework_version", host.config().identity.version},
        {"plugin:app|bundle_type", nullptr},
        {"plugin:app|supports_multiple_windows", false},
        {"plugin:webview|get_all_webviews", json::parse(R"([{"label":"main","windowLabel":"main"}])")},
        {"plugin:webview|webview_position", json::parse(R"({"x":0,"y":0})")},
        {"plugin:webview|webview_size", json::parse(R"({"width":1280,"height":800})")},
        {"plugin:window|get_all_windows", json::array({"main"})},
        {"plugin:window|title", "TORVANIS PDV"},
        {"plugin:window|is_maximized", true},
        {"plugin:window|is_minimized", false},
        {"plugin:window|is_fullscreen", false},
        {"plugin:window|is_focused", true},
        {"plugin:window|is_visible", true},
        {"plugin:window|is_decorated", true},
        {"plugin:window|is_resizable", true},
        {"plugin:window|is_always_on_top", false},
        {"plugin:window|is_maximizable", true},
        {"plugin:window|is_minimizable", true},
        {"plugin:window|is_closable", true},
        {"plugin:window|is_enabled", true},
        {"plugin:window|inner_size", json::parse(R"({"width":1280,"height":800})")},
        {"plugin:window|outer_size", json::parse(R"({"width":1282,"height":837})")},
        {"plugin:window|inner_position", json::parse(R"({"x":11,"y":48})")},
        {"plugin:window|outer_position", json::parse(R"({"x":10,"y":10})")},
        {"plugin:window|scale_factor", 1.5},
        {"plugin:window|theme", "dark"},
    };
    for (const row& r : rows) {
        auto answer = host.call(r.command, {{"label", "main"}});
        ASSERT_RESOLVED(answer);
        EXPECT_EQ(answer.value, r.expected) << r.command;
    }
    // The label is optional; another window's label is refused.
    EXPECT_EQ(host.call("plugin:window|title").value, "TORVANIS PDV");
    auto other = host.call("plugin:window|title", {{"label", "settings"}});
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.value, "window \"settings\" not found");
}

TEST_F(AppWindowService, ActsOnTheWindow) {
    ASSERT_RESOLVED(host.call("plugin:window|set_title", {{"label", "main"}, {"value", "Caixa 2"}}));
    EXPECT_EQ(window.m_title, "Caixa 2");
    EXPECT_FALSE(host.call("plugin:window|set_title", {{"label", "main"}}).ok);
    EXPECT_FALSE(host.call("plugin:window|set_title", {{"label", "other"}, {"value", "x"}}).ok);
    EXPECT_EQ(window.m_title, "Caixa 2");
    for (const char* op : {"minimize", "maximize", "internal_toggle_maximize", "close"}) {
        ASSERT_RESOLVED(host.call(std::string("plugin:window|") + op, {{"label", "main"}}));
    }
    EXPECT_EQ(window.calls, (std::vector<std::string>{"minimize", "maximize", "toggle_maximize", "close"}));
}

TEST_F(AppWindowService, GrantedButUnavailableOperationsSaySo) {
    for (const char* command :
         {"plugin:tray|new", "plugin:tray|set_tooltip", "plugin:menu|new", "plugin:menu|popup",
          "plugin:image|from_bytes", "plugin:app|register_listener", "plugin:webview|internal_toggle_devtools",
          "plugin:window|available_monitors", "plugin:window|cursor_position"}) {
        ASSERT_TRUE(host.config().grants.allows("main", command)) << command;
        auto answer = host.call(command, {{"rid", 1}});
        EXPECT_FALSE(answer.ok) << command;
        EXPECT_EQ(answer.value, std::string(command) + " is not supported on this platform");
    }
    auto resource = host.call("plugin:resources|close", {{"rid", 4}});
    EXPECT_FALSE(resource.ok);
    EXPECT_EQ(resource.value, "resources: no open resource with id 4");
    // Moving, resizing and full screen are not granted: the channel refuses them.
    for (const char* command :
         {"plugin:window|set_size", "plugin:window|set_position", "plugin:window|set_fullscreen"}) {
        EXPECT_FALSE(host.call(command, {{"label", "main"}}).ok) << command;
    }
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(AppWindowService, EveryGrantedOperationHasAnAnswer) {
    // Whatever the main window is granted is either served or refused as not
    // supported here; none falls through to "command not found".
    for (const std::string& command : host.config().grants.granted("main")) {
        if (!command.starts_with("plugin:app|") && !command.starts_with("plugin:window|") &&
            !command.starts_with("plugin:webview|") && !command.starts_with("plugin:tray|") &&
            !command.starts_with("plugin:menu|") && !command.starts_with("plugin:image|") &&
            !command.starts_with("plugin:resources|")) {
            continue;  // other services have their own tests
        }
        auto answer = host.call(command, {{"label", "main"}, {"rid", 1}});
        EXPECT_NE(answer.value, "command " + command + " not found") << command;
    }
}

}  // namespace
}  // namespace deskhost
