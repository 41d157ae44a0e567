#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// The scheme the page reads response bodies of the HTTP service through. The
// page's policy already lets it connect to "ipc:" (the framework's local IPC
// origin), and its fetch routing keeps "ipc:" URLs on the web view's own fetch.
inline constexpr std::string_view http_body_scheme = "ipc";

// Where the page reads the body of request `rid`: "ipc://localhost/http-body/{rid}/{token}".
// The token is the request's own, known only to the page that started it.
struct body_address {
    std::uint64_t rid = 0;
    std::string token;
};

// A fresh body token: 128 random bits as 32 lower-case hex digits. Fails only
// when the system has no random source.
[[nodiscard]] result<std::string> new_body_token();

[[nodiscard]] std::string body_url(std::uint64_t rid, std::string_view token);

// The address in `uri`, or nothing when it is not exactly of the form above
// (a query or fragment, another host, a rid that is not a plain positive
// number, a token that is not 32 hex digits).
[[nodiscard]] std::optional<body_address> parse_body_url(std::string_view uri);

// Compares two tokens in time that does not depend on where they differ.
[[nodiscard]] bool same_body_token(std::string_view a, std::string_view b);

}  // namespace deskhost
