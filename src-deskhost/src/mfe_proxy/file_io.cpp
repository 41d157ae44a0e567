/*
 * Wraps the POSIX calls for writing a file through to the disk, reading one back within a size
 * bound, renaming and flushing a folder. The steps are separate and none calls the next, so a
 * caller that replaces a file durably has to write, rename and sync the folder in that order. Open
 * descriptors belong to a small owner that closes them on early returns, and a failed system call
 * yields its errno value with the system's text.
 */
#include "mfe_proxy/file_io.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/handle.hpp"

namespace deskhost::mfe_proxy {

namespace {

tl::unexpected<error> os_error(int code) {
    return fail(error_category::io, std::system_category().message(code), code);
}

// Owns a file descriptor.
class fd_handle {
public:
    explicit fd_handle(int fd) : m_fd(fd) {}
    ~fd_handle() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // Neither copied nor moved, so a descriptor has one owner and is closed once.
    fd_handle(const fd_handle&) = delete;
    fd_handle& operator=(const fd_handle&) = delete;
    fd_handle(fd_handle&&) = delete;
    fd_handle& operator=(fd_handle&&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    // Closes now and reports the result (close can report a failed write).
    int close() {
        const int rc = ::close(m_fd);
        // Cleared even when close fails, so the destructor does not close a number that another
        // open may have been given since.
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    // A signal arriving during open is no failure, so the call is repeated.
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

result<void> write_new_file_durably(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL makes an existing path fail here, before any clean-up applies, so a file that was
    // already there is not unlinked.
    fd_handle fd(open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        return os_error(errno);
    }
    // The code comes in as an argument, so errno is read before unlink can overwrite it.
    const auto failed = [&](int code) {
        ::unlink(path.c_str());
        return os_error(code);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes sets no errno, so EIO stands in and the loop cannot spin. A short
        // write continues from the offset reached.
        if (n <= 0) {
            return failed(n < 0 ? errno : EIO);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) {
        return failed(errno);
    }
    if (fd.close() != 0) {
        return failed(errno);
    }
    return {};
}

result<std::string> read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    fd_handle fd(open_retrying(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return os_error(errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return os_error(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(error_category::io, "not a regular file");
    }
    if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        return fail(error_category::io, "file larger than " + std::to_string(max_bytes) + " bytes");
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return os_error(errno);
        }
        if (n == 0) {
            return out;
        }
        // The file may have grown since fstat, so the limit is tested again for each chunk.
        // Exactly max_bytes is still accepted.
        if (out.size() + static_cast<std::size_t>(n) > max_bytes) {
            return fail(error_category::io, "file larger than " + std::to_string(max_bytes) + " bytes");
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

result<void> replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return os_error(errno);
    }
    return {};
}

result<void> sync_folder(const std::filesystem::path& folder) {
    // O_DIRECTORY refuses a path that is not a folder.
    fd_handle fd(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return os_error(errno);
    }
    if (::fsync(fd.get()) != 0) {
        return os_error(errno);
    }
    return {};
}

}  // namespace deskhost::mfe_proxy
