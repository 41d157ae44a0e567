#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/asset_table.hpp"
#include "framework/csp.hpp"
#include "framework/event_hub.hpp"
#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "framework/scheme.hpp"
#include "framework/task_pool.hpp"
#include "framework/window_ops.hpp"
#include "support/error.hpp"

namespace deskhost {

class app;

// What the application is: identity, its one window, policy, grants and the
// embedded web files. Built once before the application.
struct app_window_spec {
    std::string label;
    std::string start_page;
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
};

// A server certificate the web view accepts for the named hosts although no CA
// it trusts vouches for it (development builds: the loopback back end).
struct webview_certificate_exception {
    std::string certificate_file;
    std::vector<std::string> hosts;
};

struct app_context {
    std::string identifier;
    std::string product_name;
    std::string version;
    app_window_spec window;
    content_security_policy csp;
    grant_table grants;
    asset_table assets;
    std::optional<webview_certificate_exception> webview_dev_certificate;
};

// A second launch's hand-over: its arguments (program path excluded) and
// working directory.
using second_instance_callback =
    std::function<void(app&, const std::vector<std::string>& args, const std::string& cwd)>;
// Registers a service's commands once the runtime exists.
using plugin_init = std::function<void(app&, invoke_router&, host_runtime&)>;
using setup_hook = std::function<result<void>(app&)>;
using scheme_factory = std::function<scheme_handler(app&, host_runtime&)>;

// Collects the pieces of the application in the order the host adds them.
class app_builder {
public:
    app_builder& single_instance(second_instance_callback on_second_launch);
    app_builder& plugin(std::string name, plugin_init init);
    app_builder& setup(setup_hook hook);
    app_builder& uri_scheme(std::string scheme, scheme_factory factory);
    app_builder& commands(plugin_init init);

    // Fails when the context is unusable (no start page among the files).
    [[nodiscard]] result<std::unique_ptr<app>> build(app_context context);

private:
    std::optional<second_instance_callback> m_second_instance;
    std::vector<std::pair<std::string, plugin_init>> m_plugins;
    std::vector<setup_hook> m_setup;
    std::vector<std::pair<std::string, scheme_factory>> m_schemes;
};

// The running application: context, router, events, worker pool. The
// platform layer drives it: `start` once the main loop and directories exist,
// `run_setup` after the windows are created.
class app {
public:
    app(app_context context, std::optional<second_instance_callback> second_instance,
        std::vector<std::pair<std::string, plugin_init>> plugins, std::vector<setup_hook> setup,
        std::vector<std::pair<std::string, scheme_factory>> schemes);

    [[nodiscard]] const app_context& context() const { return m_context; }
    [[nodiscard]] invoke_router& router() { return m_router; }
    [[nodiscard]] event_hub& events() { return m_events; }
    [[nodiscard]] bool single_instance() const { return m_second_instance.has_value(); }

    // Creates the runtime and lets every plugin register; returns the scheme
    // handlers to install, by scheme name.
    std::map<std::string, scheme_handler> start(main_dispatcher& main, app_dirs dirs, user_dirs user);
    [[nodiscard]] host_runtime& runtime();

    // The platform's window, for services that act on it.
    void attach_window(window_ops* window) { m_window = window; }
    [[nodiscard]] window_ops* window() const { return m_window; }

    [[nodiscard]] result<void> run_setup();
    void on_second_launch(const std::vector<std::string>& args, const std::string& cwd);

private:
    app_context m_context;
    std::optional<second_instance_callback> m_second_instance;
    std::vector<std::pair<std::string, plugin_init>> m_plugins;
    std::vector<setup_hook> m_setup;
    std::vector<std::pair<std::string, scheme_factory>> m_schemes;

    invoke_router m_router;
    event_hub m_events;
    std::unique_ptr<task_pool> m_tasks;
    app_dirs m_dirs;
    user_dirs m_user;
    std::unique_ptr<host_runtime> m_runtime;
    window_ops* m_window = nullptr;
};

}  // namespace deskhost
