#include "platform/linux/xdg_dirs.hpp"

#include <glib.h>

#include <system_error>

namespace deskhost::gtk {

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
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        dirs.resource = exe.parent_path();
    }
    return dirs;
}

}  // namespace deskhost::gtk
