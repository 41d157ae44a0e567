#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/app.hpp"
#include "support/error.hpp"

namespace deskhost {

// The launch as the application sees it: the arguments after the program
// path, with the development-only flags taken out.
struct launch_options {
    std::vector<std::string> args;
    bool automation = false;
};

// What the application needs from the operating system and the web-view
// engine. One implementation per platform (platform/linux today; a Win32 +
// WebView2 one would sit beside it).
class platform_runner {
public:
    virtual ~platform_runner() = default;

    // Runs the application: single-instance check, main loop, the window on
    // the start page, then the setup hook. Returns the process exit status.
    virtual int run(app& application, const launch_options& launch) = 0;

    // Makes the operating system open links of `schemes` with this program,
    // for the current user.
    virtual result<void> register_deep_link_schemes(const app& application,
                                                    const std::vector<std::string>& schemes) = 0;

    // The per-user local-data directory of the application.
    virtual result<std::filesystem::path> local_data_dir(const app& application) = 0;
};

}  // namespace deskhost
