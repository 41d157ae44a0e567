#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// Standard base64 (RFC 4648, with padding) of `bytes`. Body chunks of the HTTP
// service go through here, up to a mebibyte at a time, so this is the plain
// table-driven form: libsodium's encoder is constant-time (made for secrets)
// and several times slower.
[[nodiscard]] std::string base64_encode(std::string_view bytes);

}  // namespace deskhost
