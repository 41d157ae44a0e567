#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace deskhost::mfe_proxy {

// 64-bit FNV-1a of `bytes`.
[[nodiscard]] std::uint64_t fnv1a64(std::string_view bytes);

// The disk-copy key of a normalised target URL: its FNV-1a hash as exactly 16
// lower-case hexadecimal digits. Stable across runs and installations.
[[nodiscard]] std::string cache_key(std::string_view normalised_url);

}  // namespace deskhost::mfe_proxy
