/*
 * Appends to a file through a raw descriptor and keeps its own byte count, so the bound is checked
 * without asking the file system each time. The count starts from the size found when opening,
 * grows by what write() accepted and returns to zero after a rotation. There is no locking here,
 * so callers sharing one object must serialise their appends.
 */
#include "support/rotating_log_file.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/owner_only.hpp"

namespace deskhost {

namespace {

tl::unexpected<error> io_error(const std::string& what, const std::filesystem::path& path, int err) {
    return fail(error_category::io, what + " " + path.string() + ": " + std::strerror(err), err);
}

result<int> open_for_append(const std::filesystem::path& path) {
    int fd = -1;
    do {
        // O_APPEND places each write at the current end of the file, and O_NOFOLLOW makes the open
        // fail on a symbolic link.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, owner_only_file_mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return io_error("cannot open the log", path, errno);
    }
    return fd;
}

}  // namespace

rotating_log_file::rotating_log_file(std::filesystem::path path, std::size_t max_bytes, int fd, std::size_t size)
    : m_path(std::move(path)), m_max_bytes(max_bytes), m_fd(fd), m_size(size) {}

rotating_log_file::~rotating_log_file() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

result<std::unique_ptr<rotating_log_file>> rotating_log_file::open(std::filesystem::path path, std::size_t max_bytes) {
    if (max_bytes == 0) {
        return fail(error_category::invalid_argument, "a log file needs a size bound above zero");
    }
    auto fd = open_for_append(path);
    if (!fd) {
        return tl::unexpected(fd.error());
    }
    struct stat info {};
    if (::fstat(*fd, &info) != 0) {
        // errno is saved first because close() may overwrite it. No object owns the descriptor
        // yet, so it has to be closed by hand.
        const int err = errno;
        ::close(*fd);
        return io_error("cannot read the size of the log", path, err);
    }
    return std::unique_ptr<rotating_log_file>(
        new rotating_log_file(std::move(path), max_bytes, *fd, static_cast<std::size_t>(info.st_size)));
}

result<void> rotating_log_file::rotate() {
    std::filesystem::path older = m_path;
    older += ".1";
    // rename() replaces a link at the old name rather than following it.
    if (::rename(m_path.c_str(), older.c_str()) != 0) {
        return io_error("cannot rotate the log", m_path, errno);
    }
    // The new file is opened before the old descriptor is closed, so m_fd refers to an open file
    // even when this step fails.
    auto fresh = open_for_append(m_path);
    if (!fresh) {
        return tl::unexpected(fresh.error());
    }
    ::close(std::exchange(m_fd, *fresh));
    m_size = 0;
    return {};
}

result<void> rotating_log_file::append(std::string_view text) {
    if (text.size() > m_max_bytes) {
        text = text.substr(0, m_max_bytes);
    }
    // With a bound of 10 and 8 bytes present, 2 more still fit and 3 cause a rotation. An empty
    // file is not rotated, as the cut above already makes the text fit.
    if (m_size > 0 && m_size + text.size() > m_max_bytes) {
        if (auto rotated = rotate(); !rotated) {
            return rotated;
        }
    }
    while (!text.empty()) {
        // write() may accept only part of the text, so the loop counts that part and carries on
        // with the rest.
        const ssize_t written = ::write(m_fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return io_error("cannot write the log", m_path, errno);
        }
        m_size += static_cast<std::size_t>(written);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace deskhost
