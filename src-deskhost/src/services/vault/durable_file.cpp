/*
 * Writes small files so that their final name never shows partial content, and reads them back
 * under a size limit. Both writers first have write_temporary put the bytes in a sibling file and
 * flush it; only then do they publish it, one by rename, which replaces, the other by link, which
 * refuses an existing name. The directory is flushed last, because the new name is stored there
 * and not in the file. That order must stay: publishing before the flush could leave a name
 * pointing at missing data after a power loss.
 */
#include "services/vault/durable_file.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deskhost {

namespace {

// Owning file descriptor.
class unique_fd {
public:
    explicit unique_fd(int fd) : m_fd(fd) {}
    ~unique_fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }
    // Closes now, reporting the error close() may carry for buffered writes.
    int close_now() { return ::close(std::exchange(m_fd, -1)); }

private:
    // Becomes -1 once close_now has run, which keeps the destructor from closing a number the
    // process may have reused for another file.
    int m_fd;
};

tl::unexpected<error> io_error(const std::string& what, const std::filesystem::path& path, int err) {
    return fail(error_category::io, what + " " + path.string() + ": " + std::strerror(err), err);
}

// A name beside `target` that no other writer uses at the same time.
std::filesystem::path temporary_name(const std::filesystem::path& target) {
    // The name stays in the target's directory because rename and link cannot cross file systems.
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(randombytes_random());
    return temp;
}

// write() may accept fewer bytes than asked: if 4 of 10 are taken, the span shrinks to the
// remaining 6 and the loop goes on. An interrupted call is repeated with the same span.
result<void> write_all(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return io_error("cannot write", path, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes `bytes` to a new temporary file beside `target`, flushed to the disk.
result<std::filesystem::path> write_temporary(const std::filesystem::path& target,
                                              std::span<const std::uint8_t> bytes) {
    const auto temp = temporary_name(target);
    // O_EXCL makes a name collision fail instead of reusing another writer's file. That failure
    // returns without unlinking, since the existing file is not ours to remove.
    unique_fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        return io_error("cannot create", temp, errno);
    }
    // `written` carries the first error through the next steps: each runs only if the one before
    // succeeded, and any failure ends in the single cleanup below.
    auto written = write_all(fd.get(), bytes, temp);
    if (written && ::fsync(fd.get()) != 0) {
        written = io_error("cannot flush", temp, errno);
    }
    if (written && fd.close_now() != 0) {
        written = io_error("cannot close", temp, errno);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fail(written.error());
    }
    return temp;
}

// Makes names added to, replaced in or removed from the directory durable; flushing a file alone
// does not promise that its directory entry is on disk.
result<void> sync_directory(const std::filesystem::path& directory) {
    unique_fd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return io_error("cannot open directory", directory, errno);
    }
    if (::fsync(fd.get()) != 0) {
        return io_error("cannot flush directory", directory, errno);
    }
    return {};
}

// A bare name such as "data.bin" has an empty parent path, which open() would reject, so the
// current directory stands in for it.
std::filesystem::path directory_of(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

}  // namespace

result<void> replace_file_durably(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    auto temp = write_temporary(target, bytes);
    if (!temp) {
        return fail(temp.error());
    }
    if (::rename(temp->c_str(), target.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp->c_str());
        return io_error("cannot replace", target, err);
    }
    return sync_directory(directory_of(target));
}

result<bool> create_file_exclusively(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    auto temp = write_temporary(target, bytes);
    if (!temp) {
        return fail(temp.error());
    }
    // link() never replaces an existing name, so two creators cannot both win
    // and an existing file is never overwritten.
    const int linked = ::link(temp->c_str(), target.c_str());
    // Meaningful only if link failed; it is copied before unlink can change errno. The temporary
    // name goes in both cases, since after a successful link the target name keeps the file alive.
    const int err = errno;
    ::unlink(temp->c_str());
    if (linked != 0) {
        // Losing to an existing file is an ordinary answer, not an error, so the caller can go on
        // to read that file.
        if (err == EEXIST) {
            return false;
        }
        return io_error("cannot create", target, err);
    }
    if (auto synced = sync_directory(directory_of(target)); !synced) {
        return fail(synced.error());
    }
    return true;
}

result<std::optional<std::vector<std::uint8_t>>> read_file_limited(const std::filesystem::path& path,
                                                                   std::size_t limit) {
    unique_fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        // Only a missing path counts as absent. A symbolic link at the name makes open() fail with
        // a different code because of O_NOFOLLOW, and so is reported as an error.
        if (errno == ENOENT) {
            return std::optional<std::vector<std::uint8_t>>{};
        }
        return io_error("cannot open", path, errno);
    }
    struct stat info {};
    // Inspecting the open descriptor rather than the path ensures that the type and size belong to
    // the very file that is read below.
    if (::fstat(fd.get(), &info) != 0) {
        return io_error("cannot inspect", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(error_category::io, path.string() + " is not a regular file");
    }
    // The limit is inclusive and is checked before the buffer is allocated, so an oversized file
    // costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return fail(error_category::io, path.string() + " is larger than " + std::to_string(limit) + " bytes");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // read() may return less than asked: 6 bytes of a 10-byte file move `done` to 6, and the next
    // call asks for the last 4. Bytes appended after the size was taken are not read.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return io_error("cannot read", path, errno);
        }
        if (got == 0) {
            bytes.resize(done);  // shrank while reading
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return std::optional<std::vector<std::uint8_t>>{std::move(bytes)};
}

}  // namespace deskhost
