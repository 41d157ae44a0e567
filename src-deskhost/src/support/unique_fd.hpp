#pragma once

#include <utility>

#include <unistd.h>

namespace deskhost {

// An owned file descriptor, closed when its holder goes away.
class unique_fd {
public:
    explicit unique_fd(int fd) noexcept : m_fd(fd) {}
    ~unique_fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    unique_fd(unique_fd&&) = delete;
    unique_fd& operator=(unique_fd&&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }
    // Closes now and answers close()'s result: for a file just written, a
    // failed close can mean the data never reached the disk.
    int close_now() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

}  // namespace deskhost
