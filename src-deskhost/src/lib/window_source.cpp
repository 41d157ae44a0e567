/*
 * Picks the origin and start URL of the main window, from either the development server or the
 * embedded files.
 */
#include "lib/window_source.hpp"

#include "framework/app_origin.hpp"

namespace deskhost {

window_source main_window_source(build_kind kind, const char* dev_server_setting, std::string_view app_origin,
                                 std::string_view start_page) {
    // The null test must come first, as a string_view cannot be built from null. Only exactly "1"
    // counts, not "true".
    const bool dev_server_requested = dev_server_setting != nullptr && std::string_view(dev_server_setting) == "1";
    if (kind == build_kind::development && dev_server_requested) {
        // The development server answers every route with the shell's page.
        return {std::string(dev_server_origin), start_url(dev_server_origin, start_page)};
    }
    return {std::string(app_origin), start_url(app_origin, start_page)};
}

}  // namespace deskhost
