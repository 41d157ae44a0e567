#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// A log file that never grows past a bound: when a write would take it over
// `max_bytes`, the file becomes "{name}.1" (replacing the previous one) and a
// fresh file starts, so at most twice the bound is kept. Created owner-only;
// a symbolic link at either name is never followed.
class rotating_log_file {
public:
    // Opens (or creates) `path` for appending; its folder must exist.
    [[nodiscard]] static result<std::unique_ptr<rotating_log_file>> open(std::filesystem::path path,
                                                                         std::size_t max_bytes);
    ~rotating_log_file();
    rotating_log_file(const rotating_log_file&) = delete;
    rotating_log_file& operator=(const rotating_log_file&) = delete;
    rotating_log_file(rotating_log_file&&) = delete;
    rotating_log_file& operator=(rotating_log_file&&) = delete;

    // Appends `text` whole (a line is never split across two files; a text
    // longer than the bound is cut to it).
    [[nodiscard]] result<void> append(std::string_view text);

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    rotating_log_file(std::filesystem::path path, std::size_t max_bytes, int fd, std::size_t size);
    [[nodiscard]] result<void> rotate();

    std::filesystem::path m_path;
    std::size_t m_max_bytes;
    int m_fd;
    std::size_t m_size;
};

}  // namespace deskhost
