/*
 * Assembles the compiled-in configuration that the rest of start-up reads. make_host_config
 * combines fixed values with those from build_settings, and calls the helpers above it for the
 * page's policy, its grants and the domain lists. The build kind affects the content policy, while
 * the optional certificate settings depend only on whether their build setting is filled in.
 * run_station builds the configuration once and keeps it constant while the application runs.
 */
#include "lib/host_config.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

#include "lib/build_settings.hpp"

namespace deskhost {

namespace {

using command_set = std::set<std::string, std::less<>>;

// Adds one entry per operation in the form "plugin:NAME|OPERATION": grant(out, "sql", {"load"})
// adds "plugin:sql|load". The set ignores an entry that is already there, so repeated grants do no
// harm.
void grant(command_set& out, std::string_view plugin, std::initializer_list<std::string_view> operations) {
    for (std::string_view op : operations) {
        std::string name = "plugin:";
        name.append(plugin).append("|").append(op);
        out.insert(std::move(name));
    }
}

// The operations the main window may call. Anything else is refused by the
// invoke channel; in particular the vault's procedure and secret operations,
// and moving, resizing or full-screening the window.
command_set main_window_grants() {
    command_set out;
    grant(out, "app",
          {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
           "version", "app_framework_version"});
    grant(out, "deep-link", {"get_current"});
    grant(out, "event", {"emit", "emit_to", "listen", "unlisten"});
    grant(out, "http", {"fetch", "fetch_cancel", "fetch_cancel_body", "fetch_read_body", "fetch_send"});
    grant(out, "image", {"from_bytes", "from_path", "new", "rgba", "size"});
    grant(out, "menu",
          {"append",
           "create_default",
           "get",
           "insert",
           "is_checked",
           "is_enabled",
           "items",
           "new",
           "popup",
           "prepend",
           "remove",
           "remove_at",
           "set_accelerator",
           "set_as_app_menu",
           "set_as_help_menu_for_nsapp",
           "set_as_window_menu",
           "set_as_windows_menu_for_nsapp",
           "set_checked",
           "set_enabled",
           "set_icon",
           "set_text",
           "text"});
    grant(out, "path",
          {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"});
    grant(out, "resources", {"close"});
    grant(out, "sql", {"close", "execute", "load", "select"});
    grant(out, "vaultsnap",
          {"create_client", "get_store_record", "initialize", "load_client", "remove_store_record", "save",
           "save_store_record"});
    grant(out, "tray",
          {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
           "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
    grant(out, "webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
    // Of these, only close, minimize, maximize, internal_toggle_maximize and set_title act on the
    // window; the others are queries.
    grant(out, "window",
          {"activity_name",
           "available_monitors",
           "close",
           "current_monitor",
           "cursor_position",
           "get_all_windows",
           "inner_position",
           "inner_size",
           "internal_toggle_maximize",
           "is_always_on_top",
           "is_closable",
           "is_decorated",
           "is_enabled",
           "is_focused",
           "is_fullscreen",
           "is_maximizable",
           "is_maximized",
           "is_minimizable",
           "is_minimized",
           "is_resizable",
           "is_visible",
           "maximize",
           "minimize",
           "monitor_from_point",
           "outer_position",
           "outer_size",
           "primary_monitor",
           "scale_factor",
           "scene_identifier",
           "set_title",
           "theme",
           "title"});
    return out;
}

}  // namespace

content_security_policy station_csp(build_kind kind) {
    // Built apart from the table below because it is the one directive that depends on the build
    // kind.
    std::vector<std::string> connect = {"'self'", "https:", "ipc:", "http://ipc.localhost", "mfeproxy:"};
    if (kind == build_kind::development) {
        // The web development server's hot-reload socket; a release build
        // has no development server to talk to.
        connect.insert(connect.end(), {"ws://localhost:3100", "ws://127.0.0.1:3100"});
    }
    // A fetch directive that is not listed, such as object-src or media-src, falls back to
    // default-src and so to the page's own origin. A listed directive replaces default-src instead
    // of adding to it, which is why 'self' is repeated in each.
    return content_security_policy{{
        {"connect-src", std::move(connect)},
        {"default-src", {"'self'"}},
        {"font-src", {"'self'", "https:", "data:"}},
        {"img-src", {"'self'", "https:", "data:", "blob:"}},
        {"script-src", {"'self'", "mfeproxy:"}},
        {"style-src", {"'self'"}},
        {"worker-src", {"'self'", "blob:"}},
    }};
}

// Order and duplicates are kept: " Foo.Test ;; bar.test" gives "foo.test" and "bar.test", the
// empty piece between the two separators being dropped.
std::vector<std::string> parse_domain_list(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        auto end = list.find(';');
        // Without a further separator, end is npos and substr takes all that is left.
        std::string_view item = list.substr(0, end);
        // The list moves on before the item is examined, so the continue for an empty item cannot
        // meet the same piece again.
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        // isspace is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front())) != 0) {
            item.remove_prefix(1);
        }
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())) != 0) {
            item.remove_suffix(1);
        }
        if (item.empty()) {
            continue;
        }
        std::string domain(item);
        std::transform(domain.begin(), domain.end(), domain.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        out.push_back(std::move(domain));
    }
    return out;
}

host_config make_host_config() {
    host_config config;
    config.identity = {"TORVANIS PDV", build_settings::version, "com.brisko.shop.pdv", "shell-deskhost"};
    // The same "main" keys the grants below, so the two have to change together.
    config.window = {"main", "index.html", "TORVANIS PDV", 1280, 800, 960, 600};
    config.csp = station_csp(build_settings::kind);
    // help_text spells this scheme out in its usage lines, so a change here needs one there too.
    config.deep_link_schemes = {"brisko"};
    // The plugin operations are granted to "main" alone, while the three host commands are passed
    // separately because they are not tied to a window.
    config.grants = grant_table({{"main", main_window_grants()}},
                                {command_host_name, command_webview_log, command_read_distribution});
    // make_station_network turns this list into the allow-list, and an error there ends start-up.
    config.allowed_domains = parse_domain_list(build_settings::allowed_domains);
    // An empty setting leaves the optional unset, so the TLS settings see no extra CA instead of
    // an empty path.
    if (std::string_view extra = build_settings::extra_ca_file; !extra.empty()) {
        config.extra_ca_file = std::filesystem::path(extra);
    }
    // The host names go through the same parser as the domains, so they too are trimmed and
    // lower-cased.
    if (std::string_view certificate = build_settings::webview_dev_certificate_file; !certificate.empty()) {
        config.webview_dev_certificate = webview_certificate_exception{
            std::string(certificate), parse_domain_list(build_settings::webview_dev_hosts)};
    }
    // The help text, the refusal of "--automation" and parse_launch all follow this one value,
    // which keeps them in agreement.
    config.automation_available = build_settings::automation_available;
    return config;
}

}  // namespace deskhost
