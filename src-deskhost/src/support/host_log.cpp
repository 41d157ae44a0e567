/*
 * Sends each line to a standard stream and, once a folder has been set, to a rotating file as
 * well. Both share one process-wide state whose mutex covers the stream write, the append and the
 * change of file. The file is opened before that lock is taken, so a failed open leaves the
 * current one in use.
 */
#include "support/host_log.hpp"

#include <memory>
#include <mutex>
#include <string>

#include "support/owner_only.hpp"
#include "support/rotating_log_file.hpp"

namespace deskhost {

namespace {

struct kept_log {
    std::mutex lock;
    std::unique_ptr<rotating_log_file> file;
    // Reported once on the standard error; the station goes on without it.
    bool failure_reported = false;
};

kept_log& kept() {
    static kept_log log;
    return log;
}

}  // namespace

void write_log_line(std::FILE* out, std::string_view line) {
    if (out == nullptr) {
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), out) == line.size()) {
        std::fflush(out);
    } else {
        std::clearerr(out);
    }
}

void write_host_log(log_stream stream, std::string_view line) {
    kept_log& log = kept();
    const std::scoped_lock guard(log.lock);
    write_log_line(stream == log_stream::out ? stdout : stderr, line);
    if (!log.file) {
        return;
    }
    // The notice goes through write_log_line because the lock is already held here and std::mutex
    // cannot be locked twice by one thread.
    if (auto appended = log.file->append(line); !appended && !log.failure_reported) {
        log.failure_reported = true;
        write_log_line(stderr, "the host log file stopped: " + appended.error().message + "\n");
    }
}

result<void> keep_host_log_in(const std::filesystem::path& folder, std::string_view name) {
    if (auto created = create_owner_only_folders(folder); !created) {
        return created;
    }
    auto file = rotating_log_file::open(folder / name, host_log_file_bytes);
    if (!file) {
        return tl::unexpected(file.error());
    }
    kept_log& log = kept();
    const std::scoped_lock guard(log.lock);
    // Replacing the pointer destroys the earlier log, which closes its descriptor.
    log.file = std::move(*file);
    log.failure_reported = false;
    return {};
}

}  // namespace deskhost
