/*
 * Collects the host's callbacks in a builder, hands them to the application object and runs them
 * in stages. `build` checks the context before anything is handed over. `start` then creates the
 * worker pool and the runtime, lets the plugins register on the router and makes the scheme
 * handlers, while `run_setup` runs the hooks as a later step. Plugins, factories and hooks each
 * run in the order they were added.
 */
#include "framework/app.hpp"

#include <utility>

#include "framework/event_commands.hpp"

namespace deskhost {

app_builder& app_builder::single_instance(second_instance_callback on_second_launch) {
    m_second_instance = std::move(on_second_launch);
    return *this;
}

app_builder& app_builder::plugin(std::string name, plugin_init init) {
    m_plugins.emplace_back(std::move(name), std::move(init));
    return *this;
}

app_builder& app_builder::setup(setup_hook hook) {
    m_setup.push_back(std::move(hook));
    return *this;
}

app_builder& app_builder::uri_scheme(std::string scheme, scheme_factory factory) {
    m_schemes.emplace_back(std::move(scheme), std::move(factory));
    return *this;
}

app_builder& app_builder::commands(plugin_init init) {
    return plugin("commands", std::move(init));
}

result<std::unique_ptr<app>> app_builder::build(app_context context) {
    if (context.assets.resolve("/" + context.window.start_page) == nullptr) {
        return fail(error_category::not_found, "the start page " + context.window.start_page + " is not embedded");
    }
    if (context.identifier.empty() || context.window.label.empty()) {
        return fail(error_category::invalid_argument, "the application has no identifier or window label");
    }
    // Moves the collected lists out, so the builder is spent after a successful build. The failing
    // checks above return before that, leaving its lists intact.
    return std::make_unique<app>(std::move(context), std::move(m_second_instance), std::move(m_plugins),
                                 std::move(m_setup), std::move(m_schemes));
}

// The router reads its grants from `m_context`, because the parameter has been moved from by then.
// This needs `m_context` to stay declared before `m_router`, as members are initialised in
// declaration order.
app::app(app_context context, std::optional<second_instance_callback> second_instance,
         std::vector<std::pair<std::string, plugin_init>> plugins, std::vector<setup_hook> setup,
         std::vector<std::pair<std::string, scheme_factory>> schemes)
    : m_context(std::move(context)),
      m_second_instance(std::move(second_instance)),
      m_plugins(std::move(plugins)),
      m_setup(std::move(setup)),
      m_schemes(std::move(schemes)),
      m_router(m_context.grants) {}

std::map<std::string, scheme_handler> app::start(main_dispatcher& main, app_dirs dirs, user_dirs user) {
    m_dirs = std::move(dirs);
    m_user = std::move(user);
    m_tasks = std::make_unique<task_pool>();
    // The pool is dereferenced here, so it must already exist.
    m_runtime = std::make_unique<host_runtime>(host_runtime{main, *m_tasks, m_events, m_dirs, m_user});
    register_event_commands(m_router, m_events);
    for (auto& [name, init] : m_plugins) {
        init(*this, m_router, *m_runtime);
    }
    std::map<std::string, scheme_handler> handlers;
    for (auto& [scheme, factory] : m_schemes) {
        // `emplace` keeps the first handler when a scheme was added twice; the later factory still
        // runs, but its handler is dropped.
        handlers.emplace(scheme, factory(*this, *m_runtime));
    }
    return handlers;
}

// Valid only after `start`; until then the pointer is null.
host_runtime& app::runtime() {
    return *m_runtime;
}

result<void> app::run_setup() {
    for (const setup_hook& hook : m_setup) {
        // The first failing hook ends the setup and its error is returned; hooks after it do not
        // run.
        if (auto done = hook(*this); !done) {
            return done;
        }
    }
    return {};
}

void app::on_second_launch(const std::vector<std::string>& args, const std::string& cwd) {
    if (m_second_instance) {
        (*m_second_instance)(*this, args, cwd);
    }
}

}  // namespace deskhost
