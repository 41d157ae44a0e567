/*
 * Hashes a URL into the fixed-width name its disk copy is filed under.
 */
#include "mfe_proxy/cache_key.hpp"

namespace deskhost::mfe_proxy {

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from sign-extending into the upper hash bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string cache_key(std::string_view normalised_url) {
    static constexpr char digits[] = "0123456789abcdef";
    const std::uint64_t hash = fnv1a64(normalised_url);
    std::string key(16, '0');
    // Fills from the right: i = 0 puts the lowest four bits at index 15.
    for (int i = 0; i < 16; ++i) {
        key[static_cast<std::size_t>(15 - i)] = digits[(hash >> (4 * i)) & 0xF];
    }
    return key;
}

}  // namespace deskhost::mfe_proxy
