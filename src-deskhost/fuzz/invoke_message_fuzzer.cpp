// Fuzzes the reading of invoke messages, the first thing the host does with
// every text a page posts. Besides "never crashes" (a deep message used to
// overflow the stack once it was copied), it checks for every input:
// - an accepted message nests no deeper than the bound, and its arguments
//   survive a copy, a serialisation and a parse back unchanged;
// - a refusal is one of the three answers the page can get.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/invoke_message.hpp"

namespace {

using namespace deskhost;

// Small bounds, so inputs of libFuzzer's usual length reach both of them.
constexpr invoke_message_limits limits{.max_bytes = 2048, .max_depth = 16};

[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "property broken: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::size_t depth_of(const json& value) {
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const json& member : value) {
            const std::size_t depth = depth_of(member);
            deepest = depth > deepest ? depth : deepest;
        }
        return deepest + 1;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto message = parse_invoke_message(text, limits);
    if (!message) {
        const std::string& why = message.error().message;
        if (why != "malformed invoke message" && !why.starts_with("invoke message too large: ") &&
            !why.starts_with("invoke message nested too deeply ")) {
            broken("unexpected refusal", why);
        }
        return 0;
    }
    if (size > limits.max_bytes) {
        broken("accepted beyond the size bound", text);
    }
    // The message object is one level around the arguments.
    if (depth_of(message->args) + 1 > limits.max_depth) {
        broken("accepted beyond the depth bound", text);
    }
    const json copy = message->args;
    const json again = json::parse(copy.dump(-1, ' ', true, json::error_handler_t::replace), nullptr, false);
    if (again.is_discarded() || again != copy) {
        broken("arguments do not survive a round trip", text);
    }
    return 0;
}
