#pragma once

#include <cstdint>
#include <filesystem>

#include "framework/app_dirs.hpp"
#include "framework/user_dirs.hpp"
#include "support/error.hpp"

namespace deskhost {

// The directory codes pages pass to `plugin:path|resolve_directory`, and what
// each names on this platform (XDG locations; app_* are the application's own
// directories, already specific to its identifier):
//
//   1 audio        XDG music folder            13 app config      app_dirs.config
//   2 cache        $XDG_CACHE_HOME             14 app data        app_dirs.data
//   3 config       $XDG_CONFIG_HOME            15 app local data  app_dirs.local_data
//   4 data         $XDG_DATA_HOME              16 app cache       app_dirs.cache
//   5 local data   $XDG_DATA_HOME              17 app log         app_dirs.log
//   6 document     XDG documents folder        18 desktop         XDG desktop folder
//   7 download     XDG download folder         19 executable      $XDG_BIN_HOME or ~/.local/bin
//   8 picture      XDG pictures folder         20 font            $XDG_DATA_HOME/fonts
//   9 public       XDG public-share folder     21 home            app_dirs.home
//  10 video        XDG videos folder           22 runtime         $XDG_RUNTIME_DIR
//  11 resource     app_dirs.resource           23 template        XDG templates folder
//  12 temp         app_dirs.temp
enum class base_directory : std::int64_t {
    audio = 1,
    cache,
    config,
    data,
    local_data,
    document,
    download,
    picture,
    public_share,
    video,
    resource,
    temp,
    app_config,
    app_data,
    app_local_data,
    app_cache,
    app_log,
    desktop,
    executable,
    font,
    home,
    runtime,
    template_folder,
};

// The directory for `code`, or an error for an unknown code or a folder this
// user does not have.
[[nodiscard]] result<std::filesystem::path> resolve_base_directory(std::int64_t code, const app_dirs& app,
                                                                   const user_dirs& user);

}  // namespace deskhost
