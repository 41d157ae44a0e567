#include "platform/linux/linux_runner.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/app_origin.hpp"
#include "framework/csp.hpp"
#include "framework/page_bridge.hpp"
#include "lib/build_settings.hpp"
#include "lib/startup.hpp"
#include "platform/linux/desktop_registration.hpp"
#include "platform/linux/glib_ptr.hpp"
#include "platform/linux/station_window.hpp"
#include "platform/linux/webkit_scheme.hpp"
#include "platform/linux/xdg_dirs.hpp"
#include "support/host_log.hpp"

namespace deskhost::gtk {

namespace {

// The application's own origin. A custom scheme registered as secure gives
// the page a secure context (storage, crypto, CORS) without a network server.
constexpr const char* app_scheme = "app";
constexpr const char* app_origin = "app://localhost";

}  // namespace

struct linux_runner::state {
    app* application = nullptr;
    launch_options launch;
    main_loop_dispatcher dispatcher;
    app_dirs dirs;
    user_dirs user;
    object_ptr<GtkApplication> gtk_app;
    object_ptr<WebKitWebContext> web_context;
    std::unique_ptr<station_window> window;
    std::vector<std::string> script_hashes;
    int exit_status = 0;
    bool started = false;
};

linux_runner::linux_runner() : m_state(std::make_unique<state>()) {}

linux_runner::~linux_runner() = default;

namespace {

using runner_state = linux_runner::state;

void open_main_window(runner_state& st) {
    if (st.window) {
        return;
    }
    const window_source source = main_window_source(build_settings::kind, std::getenv(dev_server_variable), app_origin,
                                                    st.application->context().window.start_page);
    st.window = std::make_unique<station_window>(st.gtk_app.get(), st.web_context.get(), *st.application, st.dispatcher,
                                                 source, st.launch.automation);
    st.application->attach_window(st.window.get());
    // The setup hook runs once the window exists; a failure ends start-up, as a fatal error.
    if (auto done = st.application->run_setup(); !done) {
        write_host_log(log_stream::err, "error while running setup hook: " + done.error().message + "\n");
        st.exit_status = fatal_exit_status;
        g_application_quit(G_APPLICATION(st.gtk_app.get()));
    }
}

// WebDriver sessions (development and test builds only): the driver's new
// browsing context is the main window's view.
void enable_automation(runner_state& st) {
    webkit_web_context_set_automation_allowed(st.web_context.get(), TRUE);
    g_signal_connect(st.web_context.get(), "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                         auto& inner = *static_cast<runner_state*>(data);
                         WebKitApplicationInfo* info = webkit_application_info_new();
                         webkit_application_info_set_name(info, inner.application->context().product_name.c_str());
                         webkit_application_info_set_version(info, 0, 0, 5);
                         webkit_automation_session_set_application_info(session, info);
                         webkit_application_info_unref(info);
                         g_signal_connect(session, "create-web-view",
                                          G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                                              auto& st2 = *static_cast<runner_state*>(d);
                                              return st2.window ? st2.window->view() : nullptr;
                                          }),
                                          data);
                     }),
                     &st);
}

std::vector<std::string> args_after_program(GApplicationCommandLine* command_line, bool automation_available) {
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &argc);
    std::vector<char*> pointers(argv, argv + argc);
    launch_options parsed = parse_launch(pointers, automation_available);
    g_strfreev(argv);
    return parsed.args;
}

// A station started from the desktop menu has no terminal: the primary
// instance keeps its log in a file too (a second launch never touches it).
void keep_log_file(const app_dirs& dirs) {
    if (auto kept = keep_host_log_in(dirs.log, host_log_file_name); !kept) {
        write_host_log(log_stream::err, "the host log is not kept in a file: " + kept.error().message + "\n");
    }
}

object_ptr<WebKitWebContext> make_web_context(const app_dirs& dirs) {
    // Web storage, IndexedDB and the HTTP cache persist in the per-user
    // directories, like any other state of the station.
    const std::string data_dir = (dirs.data / "webview").string();
    const std::string cache_dir = (dirs.cache / "webview").string();
    auto manager = object_ptr<WebKitWebsiteDataManager>::adopt(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(), "base-cache-directory",
                     cache_dir.c_str(), nullptr)));
    return object_ptr<WebKitWebContext>::adopt(
        WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(), nullptr)));
}

// Development builds: the web view loads images and fonts itself, outside the
// host's HTTP service, and so does not know the development CA. It accepts the
// loopback back end's own server certificate for that back end's names, and
// checks every other certificate as before. Without the file (no certificates
// made yet) only those loads fail; the host goes on.
void accept_dev_certificate(WebKitWebContext* context, const std::optional<webview_certificate_exception>& exception) {
    if (!exception) {
        return;
    }
    error_out err;
    auto certificate = object_ptr<GTlsCertificate>::adopt(
        g_tls_certificate_new_from_file(exception->certificate_file.c_str(), err.out()));
    if (!certificate) {
        write_host_log(log_stream::err, "the web view will not accept the development certificate " +
                                            exception->certificate_file + ": " + err.message() + "\n");
        return;
    }
    for (const std::string& host : exception->hosts) {
        webkit_web_context_allow_tls_certificate_for_host(context, certificate.get(), host.c_str());
    }
}

// The window whose application page sent a scheme request, for the schemes
// that answer only that page (the HTTP service's bodies).
scheme_page_resolver window_pages(runner_state& st) {
    return [&st](WebKitURISchemeRequest* request) {
        return st.window && st.window->sent_by_page(request) ? st.window->label() : std::string();
    };
}

}  // namespace

int linux_runner::run(app& application, const launch_options& launch) {
    state& s = *m_state;
    s.application = &application;
    s.launch = launch;
    s.dirs = resolve_xdg_dirs(application.context().identifier);
    s.user = resolve_user_dirs(s.dirs.home);
    s.script_hashes = {csp_script_hash(page_bridge_script())};

    const GApplicationFlags flags =
        application.single_instance() ? G_APPLICATION_HANDLES_COMMAND_LINE : G_APPLICATION_NON_UNIQUE;
    s.gtk_app = object_ptr<GtkApplication>::adopt(
        gtk_application_new(application.context().identifier.c_str(), static_cast<GApplicationFlags>(flags)));

    g_signal_connect(s.gtk_app.get(), "startup", G_CALLBACK(+[](GApplication*, gpointer data) {
                         auto& st = *static_cast<state*>(data);
                         keep_log_file(st.dirs);
                         // Only the primary instance gets here: services start once.
                         auto schemes = st.application->start(st.dispatcher, st.dirs, st.user);
                         st.application->events().set_delivery(
                             [&st](const std::string& window, const std::string& event, const nlohmann::json& payload,
                                   const std::set<std::int64_t>& handlers) {
                                 st.dispatcher.post([&st, window, event, payload, handlers] {
                                     if (st.window && st.window->label() == window) {
                                         st.window->ipc().deliver_event(event, payload, handlers);
                                     }
                                 });
                             });
                         st.web_context = make_web_context(st.dirs);
                         const app_context& context = st.application->context();
                         accept_dev_certificate(st.web_context.get(), context.webview_dev_certificate);
                         register_webkit_scheme(
                             st.web_context.get(), app_scheme,
                             [&context, &st](const scheme_request& request, const scheme_responder& responder) {
                                 responder.respond(serve_app_origin(context, app_path_of(request.uri), make_csp_nonce(),
                                                                    st.script_hashes));
                             },
                             st.dispatcher);
                         const scheme_page_resolver pages = window_pages(st);
                         for (auto& [name, handler] : schemes) {
                             register_webkit_scheme(st.web_context.get(), name.c_str(), handler, st.dispatcher, pages);
                         }
                         // Compiled out of builds without automation, so a
                         // release executable cannot turn WebDriver on at all.
                         if constexpr (build_settings::automation_available) {
                             if (st.launch.automation) {
                                 enable_automation(st);
                             }
                         }
                     }),
                     &s);

    g_signal_connect(s.gtk_app.get(), "command-line",
                     G_CALLBACK(+[](GApplication*, GApplicationCommandLine* command_line, gpointer data) -> int {
                         auto& st = *static_cast<state*>(data);
                         if (g_application_command_line_get_is_remote(command_line) != FALSE) {
                             // A second launch: hand its arguments to the deep-link
                             // service and nothing else (the window is left as it is).
                             const gchar* cwd = g_application_command_line_get_cwd(command_line);
                             st.application->on_second_launch(args_after_program(command_line, true),
                                                              cwd != nullptr ? cwd : "");
                             return 0;
                         }
                         open_main_window(st);
                         return st.exit_status;
                     }),
                     &s);
    g_signal_connect(s.gtk_app.get(), "activate",
                     G_CALLBACK(+[](GApplication*, gpointer data) { open_main_window(*static_cast<state*>(data)); }),
                     &s);

    // GApplication sees the full command line; the deep-link rules read the
    // launch options parsed before.
    std::vector<char*> argv{const_cast<char*>("shell-deskhost")};
    std::vector<std::string> kept = launch.args;
    for (std::string& arg : kept) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int status =
        g_application_run(G_APPLICATION(s.gtk_app.get()), static_cast<int>(argv.size() - 1), argv.data());
    s.window.reset();
    return status != 0 ? status : s.exit_status;
}

result<void> linux_runner::register_deep_link_schemes(const app& application, const std::vector<std::string>& schemes) {
    return register_scheme_handlers(application.context().identifier, application.context().product_name, schemes);
}

result<std::filesystem::path> linux_runner::local_data_dir(const app&) {
    if (m_state->dirs.local_data.empty()) {
        return fail(error_category::not_found, "no per-user data directory");
    }
    return m_state->dirs.local_data;
}

}  // namespace deskhost::gtk
