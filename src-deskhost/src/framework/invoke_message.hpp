#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/invoke.hpp"
#include "support/error.hpp"

namespace deskhost {

// What the page's bridge sends for one call: {"cmd": text, "args": any}.
struct invoke_message {
    std::string command;
    json args = json::object();
};

// Bounds on one message, checked before anything walks it. Copying, comparing
// and serialising a JSON value recurse once per level, so a message nested a
// hundred thousand levels deep would overflow the host's stack long after the
// parse (which does not recurse) accepted it. Real calls are a few levels deep;
// the byte bound leaves room for large request bodies sent as base64 text.
struct invoke_message_limits {
    std::size_t max_bytes = std::size_t{64} << 20;
    std::size_t max_depth = 512;
};

// Reads one message from the page. The error message is the answer the page
// receives: "malformed invoke message", or why the message is out of bounds.
[[nodiscard]] result<invoke_message> parse_invoke_message(std::string_view text, invoke_message_limits limits = {});

}  // namespace deskhost
