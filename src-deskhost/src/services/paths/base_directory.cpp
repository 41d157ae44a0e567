#include "services/paths/base_directory.hpp"

#include <cstdlib>

#include <glib.h>

namespace deskhost {

namespace {

std::filesystem::path from_glib(const gchar* path) {
    return path != nullptr ? std::filesystem::path(path) : std::filesystem::path();
}

std::filesystem::path special(GUserDirectory which) {
    return from_glib(g_get_user_special_dir(which));
}

std::filesystem::path environment_path(const char* name) {
    const char* value = std::getenv(name);
    // XDG: a relative value is invalid and must be ignored.
    return value != nullptr && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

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
            return user.data.empty() ? std::filesystem::path() : user.data / "fonts";
        case base_directory::home:
            return app.home;
        case base_directory::runtime:
            return user.runtime;
        case base_directory::template_folder:
            return user.template_folder;
    }
    return {};
}

}  // namespace

user_dirs current_user_dirs(const std::filesystem::path& home) {
    user_dirs dirs;
    dirs.cache = from_glib(g_get_user_cache_dir());
    dirs.config = from_glib(g_get_user_config_dir());
    dirs.data = from_glib(g_get_user_data_dir());
    // GLib falls back to the cache folder when XDG_RUNTIME_DIR is unset; that
    // folder is not a runtime directory, so report none instead.
    dirs.runtime = environment_path("XDG_RUNTIME_DIR");
    dirs.executable = environment_path("XDG_BIN_HOME");
    if (dirs.executable.empty() && !home.empty()) {
        dirs.executable = home / ".local" / "bin";
    }
    dirs.audio = special(G_USER_DIRECTORY_MUSIC);
    dirs.desktop = special(G_USER_DIRECTORY_DESKTOP);
    dirs.document = special(G_USER_DIRECTORY_DOCUMENTS);
    dirs.download = special(G_USER_DIRECTORY_DOWNLOAD);
    dirs.picture = special(G_USER_DIRECTORY_PICTURES);
    dirs.public_share = special(G_USER_DIRECTORY_PUBLIC_SHARE);
    dirs.template_folder = special(G_USER_DIRECTORY_TEMPLATES);
    dirs.video = special(G_USER_DIRECTORY_VIDEOS);
    return dirs;
}

result<std::filesystem::path> resolve_base_directory(std::int64_t code, const app_dirs& app, const user_dirs& user) {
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
