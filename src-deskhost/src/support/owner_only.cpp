/*
 * Creates folders and files with owner-only modes by calling the system directly. Folders are made
 * from the root downwards, one path component at a time, and the first failure stops the walk,
 * leaving the folders made so far in place.
 */
#include "support/owner_only.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/unique_fd.hpp"

namespace deskhost {

namespace {

tl::unexpected<error> io_error(const std::filesystem::path& path, int err) {
    return fail(error_category::io, "cannot create " + path.string() + ": " + std::strerror(err), err);
}

// 0 when `path` is a folder, else the error number that says why not.
int folder_state(const std::filesystem::path& path) {
    // stat() follows links, so a symbolic link to a folder counts as a folder here.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno;
    }
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

result<void> create_owner_only_folders(const std::filesystem::path& folder) {
    std::filesystem::path current;
    for (const std::filesystem::path& part : folder) {
        current /= part;
        // A trailing slash yields an empty last part, and the root is not ours to create.
        if (part.empty() || current == current.root_path()) {
            continue;
        }
        const int state = folder_state(current);
        if (state == 0) {
            continue;
        }
        if (state != ENOENT) {
            return io_error(current, state);
        }
        if (::mkdir(current.c_str(), owner_only_folder_mode) != 0) {
            // Another creator may have come first; a folder is all we need.
            const int err = errno;
            if (err != EEXIST || folder_state(current) != 0) {
                // EEXIST here means that something other than a folder holds the name, so ENOTDIR
                // is reported as the clearer reason.
                return io_error(current, err == EEXIST ? ENOTDIR : err);
            }
        }
    }
    return {};
}

result<void> create_owner_only_file(const std::filesystem::path& path) {
    int fd = -1;
    do {
        // Without O_TRUNC or O_EXCL, an existing file opens with its content and mode unchanged.
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, owner_only_file_mode);
    } while (fd < 0 && errno == EINTR);
    const unique_fd file(fd);
    if (!file.valid()) {
        return io_error(path, errno);
    }
    return {};
}

}  // namespace deskhost
