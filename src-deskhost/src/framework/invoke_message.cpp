#include "framework/invoke_message.hpp"

namespace deskhost {

namespace {

// True when `text` opens more than `max_depth` arrays or objects inside one
// another. Brackets inside strings do not count. The text need not be valid
// JSON: the parser judges that afterwards, and for valid JSON this is exactly
// its nesting depth. Stops at the first level too deep.
bool nested_deeper_than(std::string_view text, std::size_t max_depth) {
    std::size_t depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

result<invoke_message> parse_invoke_message(std::string_view text, invoke_message_limits limits) {
    if (text.size() > limits.max_bytes) {
        return fail(error_category::invalid_argument, "invoke message too large: " + std::to_string(text.size()) +
                                                          " bytes (at most " + std::to_string(limits.max_bytes) + ")");
    }
    if (nested_deeper_than(text, limits.max_depth)) {
        return fail(error_category::invalid_argument,
                    "invoke message nested too deeply (more than " + std::to_string(limits.max_depth) + " levels)");
    }
    json message = json::parse(text, nullptr, false);
    auto command = message.is_object() ? message.find("cmd") : message.end();
    if (message.is_discarded() || !message.is_object() || command == message.end() || !command->is_string()) {
        return fail(error_category::invalid_argument, "malformed invoke message");
    }
    invoke_message out;
    out.command = std::move(command->get_ref<std::string&>());
    if (auto args = message.find("args"); args != message.end()) {
        out.args = std::move(*args);
    }
    return out;
}

}  // namespace deskhost
