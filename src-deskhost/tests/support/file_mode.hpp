#pragma once

#include <filesystem>

#include <sys/stat.h>
#include <sys/types.h>

namespace deskhost::testing {

// The permission bits of `path` itself (a symbolic link is not followed);
// 07777 marks a path that cannot be inspected.
inline mode_t permission_bits(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return 07777;
    }
    return info.st_mode & 07777;
}

// A permissive umask (022, as most desktop sessions have) for the life of the
// object, so the modes a test sees are the ones the code asked for.
class permissive_umask {
public:
    permissive_umask() : m_previous(::umask(022)) {}
    ~permissive_umask() { ::umask(m_previous); }
    permissive_umask(const permissive_umask&) = delete;
    permissive_umask& operator=(const permissive_umask&) = delete;
    permissive_umask(permissive_umask&&) = delete;
    permissive_umask& operator=(permissive_umask&&) = delete;

private:
    mode_t m_previous;
};

}  // namespace deskhost::testing
