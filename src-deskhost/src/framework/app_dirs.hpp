#pragma once

#include <filesystem>

namespace deskhost {

// The per-user directories of the application, each already specific to the
// application identifier, and the resource directory next to the executable.
// Resolved once by the platform layer; services only read them.
struct app_dirs {
    std::filesystem::path local_data;  // vault salt, vault file
    std::filesystem::path data;        // roaming data
    std::filesystem::path cache;       // proxy disk copy ("mfe-assets")
    std::filesystem::path config;      // SQLite databases
    std::filesystem::path log;
    std::filesystem::path resource;  // "distribution.json"
    std::filesystem::path home;
    std::filesystem::path temp;
};

}  // namespace deskhost
