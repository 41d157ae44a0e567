/*
 * Builds two sets of directory paths, one for the application and one for the user. Most come from
 * GLib lookups; the rest come from environment variables and the link to the running executable.
 * The code creates no folders, and a path it cannot determine stays empty, so an empty path means
 * "none".
 */
#include "platform/linux/xdg_dirs.hpp"

#include <glib.h>

#include <cstdlib>
#include <system_error>

namespace deskhost::gtk {

namespace {

// Constructing a path from a null pointer is undefined, so null becomes an empty path here.
std::filesystem::path from_glib(const gchar* path) {
    return path != nullptr ? std::filesystem::path(path) : std::filesystem::path();
}

std::filesystem::path special(GUserDirectory which) {
    return from_glib(g_get_user_special_dir(which));
}

// An unset variable and an empty one both give an empty path, as the first character must be a
// slash.
std::filesystem::path environment_path(const char* name) {
    const char* value = std::getenv(name);
    // XDG: a relative value is invalid and must be ignored.
    return value != nullptr && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

app_dirs resolve_xdg_dirs(const std::string& identifier) {
    namespace fs = std::filesystem;
    app_dirs dirs;
    dirs.local_data = fs::path(g_get_user_data_dir()) / identifier;
    dirs.data = dirs.local_data;
    dirs.cache = fs::path(g_get_user_cache_dir()) / identifier;
    dirs.config = fs::path(g_get_user_config_dir()) / identifier;
    dirs.log = fs::path(g_get_user_state_dir()) / identifier / "logs";
    dirs.home = fs::path(g_get_home_dir());
    dirs.temp = fs::path(g_get_tmp_dir());
    std::error_code ec;
    // The error_code overload does not throw on a failed read; the resource path then stays empty.
    // A link to /opt/app/host gives /opt/app.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        dirs.resource = exe.parent_path();
    }
    return dirs;
}

user_dirs resolve_user_dirs(const std::filesystem::path& home) {
    user_dirs dirs;
    dirs.cache = from_glib(g_get_user_cache_dir());
    dirs.config = from_glib(g_get_user_config_dir());
    dirs.data = from_glib(g_get_user_data_dir());
    // GLib falls back to the cache folder when XDG_RUNTIME_DIR is unset; that
    // folder is not a runtime directory, so report none instead.
    dirs.runtime = environment_path("XDG_RUNTIME_DIR");
    dirs.executable = environment_path("XDG_BIN_HOME");
    // Without the home check, an empty home would yield the relative path .local/bin.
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

}  // namespace deskhost::gtk
