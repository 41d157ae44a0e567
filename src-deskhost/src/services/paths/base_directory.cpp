/*
 * Maps a numeric directory code from a page to a path taken from the application's or the user's
 * directory set. The code is range-checked before it is cast to the enum, then a switch picks the
 * path. An empty path stands for a folder that does not exist for this user and becomes a
 * not_found error, while a code out of range is an invalid_argument error.
 */
#include "services/paths/base_directory.hpp"

#include <string>

namespace deskhost {

namespace {

// Empty when the user has no such folder.
std::filesystem::path directory_for(base_directory code, const app_dirs& app, const user_dirs& user) {
    switch (code) {
        case base_directory::audio:
            return user.audio;
        case base_directory::cache:
            return user.cache;
        case base_directory::config:
            return user.config;
        case base_directory::data:
        case base_directory::local_data:
            return user.data;
        case base_directory::document:
            return user.document;
        case base_directory::download:
            return user.download;
        case base_directory::picture:
            return user.picture;
        case base_directory::public_share:
            return user.public_share;
        case base_directory::video:
            return user.video;
        case base_directory::resource:
            return app.resource;
        case base_directory::temp:
            return app.temp;
        case base_directory::app_config:
            return app.config;
        case base_directory::app_data:
            return app.data;
        case base_directory::app_local_data:
            return app.local_data;
        case base_directory::app_cache:
            return app.cache;
        case base_directory::app_log:
            return app.log;
        case base_directory::desktop:
            return user.desktop;
        case base_directory::executable:
            return user.executable;
        case base_directory::font:
            // Without the check, an empty data folder would yield the relative path "fonts", which
            // is not empty and would pass as a found directory.
            return user.data.empty() ? std::filesystem::path() : user.data / "fonts";
        case base_directory::home:
            return app.home;
        case base_directory::runtime:
            return user.runtime;
        case base_directory::template_folder:
            return user.template_folder;
    }
    // Reached only for a value that matches no case; the caller then reports the directory as not
    // available.
    return {};
}

}  // namespace

result<std::filesystem::path> resolve_base_directory(std::int64_t code, const app_dirs& app, const user_dirs& user) {
    // The check relies on `audio` being the first enumerator, `template_folder` the last, and the
    // values between them having no gaps: 0 and 24 are refused, 1 and 23 pass. An enumerator added
    // at the end needs this bound moved and a case in the switch.
    if (code < static_cast<std::int64_t>(base_directory::audio) ||
        code > static_cast<std::int64_t>(base_directory::template_folder)) {
        return fail(error_category::invalid_argument, "path: unknown directory code " + std::to_string(code));
    }
    std::filesystem::path found = directory_for(static_cast<base_directory>(code), app, user);
    if (found.empty()) {
        return fail(error_category::not_found,
                    "path: directory " + std::to_string(code) + " is not available for this user");
    }
    return found;
}

}  // namespace deskhost
