#pragma once

#include <filesystem>

namespace deskhost {

// The user's own (not application-specific) directories, as the desktop
// reports them. A folder the user's setup does not define is empty. Resolved
// once by the platform layer, like app_dirs; services only read them.
struct user_dirs {
    std::filesystem::path cache;
    std::filesystem::path config;
    std::filesystem::path data;
    std::filesystem::path runtime;
    std::filesystem::path executable;
    std::filesystem::path audio;
    std::filesystem::path desktop;
    std::filesystem::path document;
    std::filesystem::path download;
    std::filesystem::path picture;
    std::filesystem::path public_share;
    std::filesystem::path template_folder;
    std::filesystem::path video;
};

}  // namespace deskhost
