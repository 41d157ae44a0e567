#pragma once

#include <filesystem>

namespace deskhost::testing {

// A fresh folder under the system temporary directory, removed with its
// contents when the object goes away.
class temp_dir {
public:
    temp_dir();
    ~temp_dir();

    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    temp_dir(temp_dir&&) = delete;
    temp_dir& operator=(temp_dir&&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace deskhost::testing
