/*
 * Reads files up to a size limit and writes them so that a reader sees either the old or the
 * complete new contents. Both writers first put the bytes into a flushed temporary file in the
 * target's directory, then give it its final name: replace_file_durably by a rename that
 * overwrites, create_file_exclusively by a link that refuses an existing name. They finish by
 * flushing the directory, because the new name is stored there and not in the file. Failures come
 * back as io errors that carry errno where a system call failed.
 */
#include "support/durable_file.hpp"

#include <array>
#include <cstddef>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/unique_fd.hpp"

namespace deskhost {

namespace {

// Distinct temporary names tried before giving up; a clash needs a leftover
// of a killed writer with the same random name.
constexpr int temporary_name_attempts = 4;

// Takes errno as an argument so that the caller's value is fixed before the string work here can
// change it.
tl::unexpected<error> io_error(std::string_view what, const std::filesystem::path& path, int err) {
    return fail(error_category::io, std::string(what) + " " + path.string() + ": " + std::strerror(err), err);
}

// A signal may interrupt open before it completes, which is no real failure, so the call is
// repeated. The mode only matters together with O_CREAT.
int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// `target` with a random suffix, so concurrent writers (threads or
// processes) never share a temporary file.
std::filesystem::path temporary_name(const std::filesystem::path& target) {
    static const int ready = sodium_init();  // idempotent; < 0 only without a random source
    (void)ready;
    std::array<std::uint8_t, 8> random{};
    randombytes_buf(random.data(), random.size());
    // Eight random bytes give 16 hex digits, and one more char holds the terminating NUL.
    std::array<char, 2 * 8 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    std::filesystem::path temp = target;
    // Appended to the full path, so the temporary file shares the target's directory; rename and
    // link do not work across file systems.
    temp += std::string(".tmp-") + hex.data();
    return temp;
}

// write may accept only part of the data: if it takes 6 of 10 bytes, the span shrinks to the last
// 4 and the loop goes on.
result<void> write_all(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return io_error("cannot write", path, errno);
        }
        // No progress and no error would otherwise loop forever, so it is reported as EIO.
        if (written == 0) {
            return io_error("cannot write", path, EIO);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// A bare file name has no parent path, and its directory is then the current one.
std::filesystem::path directory_of(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A missing file is a success holding an empty optional, which lets callers tell "not there yet"
// from a read error. An empty file gives an optional holding zero bytes.
template <typename Bytes>
result<std::optional<Bytes>> read_limited(const std::filesystem::path& path, std::size_t limit) {
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
    unique_fd fd(open_retrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            return std::optional<Bytes>{};
        }
        return io_error("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return io_error("cannot inspect", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(error_category::io, path.string() + " is not a regular file");
    }
    const auto too_large = [&] {
        return fail(error_category::io, path.string() + " is larger than " + std::to_string(limit) + " bytes");
    };
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return too_large();
    }
    Bytes bytes(static_cast<std::size_t>(info.st_size), 0);
    std::size_t done = 0;
    const auto read_some = [&](void* into, std::size_t room) -> result<std::size_t> {
        for (;;) {
            const ssize_t got = ::read(fd.get(), into, room);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                return io_error("cannot read", path, errno);
            }
        }
    };
    while (done < bytes.size()) {
        auto got = read_some(bytes.data() + done, bytes.size() - done);
        if (!got) {
            return fail(got.error());
        }
        if (*got == 0) {
            // Cuts off the zero-filled tail, so that only bytes really read are returned.
            bytes.resize(done);  // shrank while being read
            return std::optional<Bytes>{std::move(bytes)};
        }
        done += *got;
    }
    // Read on to the end: a file that grew while being read must still meet
    // the limit.
    std::array<char, 4096> more{};
    for (;;) {
        auto got = read_some(more.data(), more.size());
        if (!got) {
            return fail(got.error());
        }
        if (*got == 0) {
            break;
        }
        // With a limit of 100 and 90 bytes read so far, 20 more would make 110, and the file is
        // refused before they are added.
        if (bytes.size() + *got > limit) {
            return too_large();
        }
        bytes.insert(bytes.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(*got));
    }
    return std::optional<Bytes>{std::move(bytes)};
}

}  // namespace

// On success the caller owns the temporary file and must rename or unlink it; on a failed write it
// is removed here. The mode is applied at creation, so the file never exists with wider
// permissions.
result<std::filesystem::path> write_temporary_beside(const std::filesystem::path& target,
                                                     std::span<const std::uint8_t> bytes, mode_t mode) {
    std::filesystem::path temp;
    int opened = -1;
    for (int attempt = 0; attempt < temporary_name_attempts && opened < 0; ++attempt) {
        temp = temporary_name(target);
        // O_EXCL never opens an existing name, a symbolic link included.
        opened = open_retrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name clash is worth another try with a new random name; other errors would come
        // back the same.
        if (opened < 0 && errno != EEXIST) {
            return io_error("cannot create", temp, errno);
        }
    }
    if (opened < 0) {
        return io_error("cannot create", temp, EEXIST);
    }
    unique_fd fd(opened);
    auto written = write_all(fd.get(), bytes, temp);
    // The data must be on disk before the file gets its final name, or a crash could leave that
    // name pointing at incomplete contents.
    if (written && ::fsync(fd.get()) != 0) {
        written = io_error("cannot flush", temp, errno);
    }
    // Closed explicitly because close can still report a write error, which a destructor could not
    // return. An earlier error is kept.
    if (written && fd.close_now() != 0) {
        written = io_error("cannot close", temp, errno);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fail(written.error());
    }
    return temp;
}

// rename swaps the name in one step, so the target name is never missing in between.
result<void> rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return io_error("cannot replace", to, errno);
    }
    return {};
}

result<void> sync_directory(const std::filesystem::path& directory) {
    unique_fd fd(open_retrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return io_error("cannot open directory", directory, errno);
    }
    if (::fsync(fd.get()) != 0) {
        return io_error("cannot flush directory", directory, errno);
    }
    return {};
}

result<void> replace_file_durably(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                  mode_t mode) {
    auto temp = write_temporary_beside(target, bytes, mode);
    if (!temp) {
        return fail(temp.error());
    }
    if (auto renamed = rename_file(*temp, target); !renamed) {
        ::unlink(temp->c_str());
        return renamed;
    }
    // An error from here means the new contents are already in place but may not survive a crash.
    return sync_directory(directory_of(target));
}

// Returns true if this call created the file and false if the name already existed; the latter is
// not an error.
result<bool> create_file_exclusively(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                     mode_t mode) {
    auto temp = write_temporary_beside(target, bytes, mode);
    if (!temp) {
        return fail(temp.error());
    }
    // link() never replaces an existing name, so two creators cannot both win
    // and an existing file is never overwritten.
    const int linked = ::link(temp->c_str(), target.c_str());
    // Saved at once, because the unlink below may overwrite errno. The temporary name goes in
    // either case; after a successful link the data lives on under the target name.
    const int err = errno;
    ::unlink(temp->c_str());
    if (linked != 0) {
        if (err == EEXIST) {
            return false;
        }
        return io_error("cannot create", target, err);
    }
    // As with a replacement, a failure at this point leaves the new file in place.
    if (auto synced = sync_directory(directory_of(target)); !synced) {
        return fail(synced.error());
    }
    return true;
}

result<std::optional<std::vector<std::uint8_t>>> read_file_limited(const std::filesystem::path& path,
                                                                   std::size_t limit) {
    return read_limited<std::vector<std::uint8_t>>(path, limit);
}

result<std::optional<std::string>> read_file_limited_as_string(const std::filesystem::path& path, std::size_t limit) {
    return read_limited<std::string>(path, limit);
}

}  // namespace deskhost
