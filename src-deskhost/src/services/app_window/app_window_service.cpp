/*
 * Registers the invoke commands that report on the application and that read or control its one
 * window. Application facts are fixed at registration, while window commands query the live window
 * on each call. A window command first checks the label in the call, then runs its operation and
 * answers through the responder, so a refused call never touches the window. The handlers outlive
 * the registration functions, so they hold copies of what they need or refer to the long-lived
 * window.
 */
#include "services/app_window/app_window_service.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/invoke_args.hpp"
#include "services/common/service_reply.hpp"

namespace deskhost {

namespace {

json size_json(size_i size) {
    return {{"width", size.width}, {"height", size.height}};
}

json position_json(position_i position) {
    return {{"x", position.x}, {"y", position.y}};
}

// Window commands name their target by label; this host has one window.
result<void> check_window_label(const invoke_args& args, const window_ops& window) {
    // There are three outcomes: an argument that cannot be read passes its error on, an absent
    // label is accepted as meaning this window, and a present label must match exactly. With a
    // window labelled "main", a call for "other" fails with not_found.
    auto label = args.optional_string("label");
    if (!label) {
        return fail(label.error());
    }
    if (*label && **label != window.label()) {
        return fail(error_category::not_found, "window \"" + **label + "\" not found");
    }
    return {};
}

// Helper that exists only while commands are being registered. Handlers must not capture this
// object, because it is a local of register_window_commands and is gone by the time a call
// arrives.
class window_commands {
public:
    window_commands(invoke_router& router, window_ops& window) : m_router(router), m_window(window) {}

    // Registers a window command answered by `compute` after the label check.
    void add(std::string_view plugin, std::string_view op, const std::function<json(window_ops&)>& compute) {
        // Joins the two parts into the router's key: "window" and "title" give
        // "plugin:window|title".
        std::string command = "plugin:";
        command.append(plugin).append("|").append(op);
        // Copying the pointer to a local lets the lambda capture the window itself; using m_window
        // inside it would capture this, which dangles later.
        window_ops* window = &m_window;
        m_router.add(command, [window, compute](const invoke_call& call, const invoke_responder& responder) {
            if (auto checked = check_window_label(invoke_args(call), *window); !checked) {
                return answer(responder, fail(checked.error()));
            }
            // compute can only return a value, so a command that has to report its own failure
            // cannot be registered through add.
            answer(responder, compute(*window));
        });
    }

private:
    invoke_router& m_router;
    window_ops& m_window;
};

void register_app_commands(invoke_router& router, const app_identity& identity) {
    // The handler captures its own copy of the JSON value, so the temporaries passed below may go
    // away and each call gets the same answer.
    auto constant = [&](const char* command, const json& value) {
        router.add(command,
                   [value](const invoke_call&, const invoke_responder& responder) { responder.resolve(value); });
    };
    constant("plugin:app|name", identity.product_name);
    constant("plugin:app|version", identity.version);
    constant("plugin:app|identifier", identity.identifier);
    // The window framework is this host's own, versioned with it.
    constant("plugin:app|app_framework_version", identity.version);
    constant("plugin:app|bundle_type", nullptr);
    constant("plugin:app|supports_multiple_windows", false);
    // The listener is for a mobile back button; desktops have none.
}

void register_window_commands(invoke_router& router, window_ops& window) {
    window_commands commands(router, window);
    commands.add("webview", "get_all_webviews", [](window_ops& w) {
        // The nested braces matter: the two key and value pairs form one object, and json::array
        // wraps it in a list with a single entry.
        return json::array({{{"label", w.label()}, {"windowLabel", w.label()}}});
    });
    commands.add("webview", "webview_position", [](window_ops&) { return position_json({0, 0}); });
    commands.add("webview", "webview_size", [](window_ops& w) { return size_json(w.inner_size()); });

    commands.add("window", "get_all_windows", [](window_ops& w) { return json::array({w.label()}); });
    commands.add("window", "title", [](window_ops& w) { return json(w.title()); });
    // set_title reads its own argument, so it is registered separately below.
    const std::pair<const char*, bool window_state::*> flags[] = {
        {"is_maximized", &window_state::maximized},
        {"is_minimized", &window_state::minimized},
        {"is_fullscreen", &window_state::fullscreen},
        {"is_focused", &window_state::focused},
        {"is_visible", &window_state::visible},
        {"is_decorated", &window_state::decorated},
        {"is_resizable", &window_state::resizable},
        {"is_always_on_top", &window_state::always_on_top},
        // Only a resizable window can be maximised.
        {"is_maximizable", &window_state::resizable},
    };
    // Each handler copies the member pointer, since the table is local to this function, and reads
    // a fresh state on each call. If resizable is false, both is_resizable and is_maximizable
    // answer false.
    for (const auto& [op, flag] : flags) {
        commands.add("window", op, [flag = flag](window_ops& w) { return json(w.state().*flag); });
    }
    // The page may close and minimise the window; it is always enabled.
    for (const char* op : {"is_minimizable", "is_closable", "is_enabled"}) {
        commands.add("window", op, [](window_ops&) { return json(true); });
    }
    commands.add("window", "inner_size", [](window_ops& w) { return size_json(w.inner_size()); });
    commands.add("window", "outer_size", [](window_ops& w) { return size_json(w.outer_size()); });
    commands.add("window", "inner_position", [](window_ops& w) { return position_json(w.inner_position()); });
    commands.add("window", "outer_position", [](window_ops& w) { return position_json(w.outer_position()); });
    commands.add("window", "scale_factor", [](window_ops& w) { return json(w.scale_factor()); });
    commands.add("window", "theme", [](window_ops& w) { return json(w.theme()); });
    // Operations without a result return JSON null, which still resolves the call. The answer goes
    // out after the window method has returned.
    commands.add("window", "minimize", [](window_ops& w) {
        w.minimize();
        return json(nullptr);
    });
    commands.add("window", "maximize", [](window_ops& w) {
        w.maximize();
        return json(nullptr);
    });
    commands.add("window", "internal_toggle_maximize", [](window_ops& w) {
        w.toggle_maximize();
        return json(nullptr);
    });
    commands.add("window", "close", [](window_ops& w) {
        w.close();
        return json(nullptr);
    });
    // add hands its callback only the window, not the call, so this handler repeats the label
    // check itself. The title changes only once both the label and the value have been accepted.
    router.add("plugin:window|set_title", [&window](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        if (auto checked = check_window_label(args, window); !checked) {
            return answer(responder, fail(checked.error()));
        }
        auto title = args.string("value");
        if (!title) {
            return answer(responder, fail(title.error()));
        }
        window.set_title(*title);
        responder.resolve(nullptr);
    });
}

}  // namespace

void register_app_window_service(invoke_router& router, host_runtime&, window_ops& window,
                                 const app_identity& identity) {
    register_app_commands(router, identity);
    register_window_commands(router, window);
    // A missing or unreadable rid reports the argument error; a readable one is rejected by
    // number, so rid 7 gives "resources: no open resource with id 7". No path resolves.
    router.add("plugin:resources|close", [](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto rid = args.integer("rid");
        if (!rid) {
            return answer(responder, fail(rid.error()));
        }
        responder.reject("resources: no open resource with id " + std::to_string(*rid));
    });
}

}  // namespace deskhost
