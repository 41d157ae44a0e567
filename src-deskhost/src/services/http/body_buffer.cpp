/*
 * Spreads incoming bytes over a queue of bounded blocks: append fills the last block before
 * opening another, and take hands out the front one even when it is not full. Both keep m_size in
 * step with the bytes held.
 */
#include "services/http/body_buffer.hpp"

#include <algorithm>
#include <utility>

namespace deskhost {

void body_buffer::append(std::string_view bytes) {
    m_size += bytes.size();
    while (!bytes.empty()) {
        if (m_blocks.empty() || m_blocks.back().size() >= m_block_bytes) {
            m_blocks.emplace_back();
        }
        std::string& last = m_blocks.back();
        // With blocks of 4 bytes and 3 already in the last one, 6 new bytes are split into 1, 4
        // and 1.
        const std::size_t take = std::min(bytes.size(), m_block_bytes - last.size());
        last.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
    }
}

std::string body_buffer::take() {
    if (m_blocks.empty()) {
        return {};
    }
    std::string block = std::move(m_blocks.front());
    m_blocks.pop_front();
    m_size -= block.size();
    return block;
}

std::size_t body_buffer::capacity() const {
    std::size_t total = 0;
    for (const std::string& block : m_blocks) {
        total += block.capacity();
    }
    return total;
}

}  // namespace deskhost
