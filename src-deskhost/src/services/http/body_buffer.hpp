#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace deskhost {

// The received and not yet read part of a response body, kept in blocks of at
// most `block_bytes`. A read takes the oldest block whole (moved out, never
// copied), and what has been read is gone at once: a reader that always lags
// a little behind a long body holds only what it has not read, never the
// whole body. (One string with a read offset grew with the body for as long
// as the reader never caught up completely.)
class body_buffer {
public:
    explicit body_buffer(std::size_t block_bytes) : m_block_bytes(block_bytes == 0 ? 1 : block_bytes) {}

    void append(std::string_view bytes);
    // The oldest block (at most `block_bytes`); "" when nothing is held.
    [[nodiscard]] std::string take();
    [[nodiscard]] std::size_t size() const { return m_size; }
    // The bytes the blocks hold room for: what the buffer costs in memory.
    [[nodiscard]] std::size_t capacity() const;

private:
    std::size_t m_block_bytes;
    std::deque<std::string> m_blocks;
    std::size_t m_size = 0;
};

}  // namespace deskhost
