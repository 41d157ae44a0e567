/*
 * Reads the arguments of one invoke call by key and turns each into a C++ value, or into an error
 * naming the command and the key. The typed readers share one lookup that yields a pointer into
 * the call's JSON; they check the type there and then copy the value out. Required readers fail on
 * a missing key. The optional ones treat a missing key and an explicit null alike, as an empty
 * optional, but still fail on a value of the wrong type.
 */
#include "framework/invoke_args.hpp"

#include <string>

namespace deskhost {

// Keeps a reference to the call, not a copy, so the call must outlive this reader. Values already
// read are copies and may be kept longer.
invoke_args::invoke_args(const invoke_call& call) : m_call(call) {}

error invoke_args::argument_error(std::string_view key, std::string_view reason) const {
    std::string message = "invalid args `";
    // For key "url", command "open" and reason "expected a string" the text is: invalid args `url`
    // for command `open`: expected a string.
    message.append(key).append("` for command `").append(m_call.command).append("`: ").append(reason);
    return error{error_category::invalid_argument, 0, std::move(message)};
}

const json* invoke_args::find(std::string_view key) const {
    // The page may send an array or a bare value as its arguments. Such a value has no keys, so
    // required readers report the key as missing and optional ones return empty.
    if (!m_call.args.is_object()) {
        return nullptr;
    }
    auto it = m_call.args.find(key);
    // The pointer leads into the call's own arguments and holds just as long as they are left
    // unchanged.
    return it == m_call.args.end() ? nullptr : &*it;
}

result<json> invoke_args::value(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    return *found;
}

result<std::string> invoke_args::string(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    // get would throw on a value that is not a string; checking first turns that into an ordinary
    // failure result.
    if (!found->is_string()) {
        return fail(argument_error(key, "expected a string"));
    }
    return found->get<std::string>();
}

result<std::optional<std::string>> invoke_args::optional_string(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr || found->is_null()) {
        return std::optional<std::string>{};
    }
    if (!found->is_string()) {
        return fail(argument_error(key, "expected a string"));
    }
    return std::optional<std::string>{found->get<std::string>()};
}

result<std::int64_t> invoke_args::integer(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    // The test looks at how the number is stored, not at its value: 3 passes, while 3.0 is parsed
    // as a floating-point number and is refused.
    if (!found->is_number_integer()) {
        return fail(argument_error(key, "expected an integer"));
    }
    return found->get<std::int64_t>();
}

result<std::optional<std::int64_t>> invoke_args::optional_integer(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr || found->is_null()) {
        return std::optional<std::int64_t>{};
    }
    if (!found->is_number_integer()) {
        return fail(argument_error(key, "expected an integer"));
    }
    return std::optional<std::int64_t>{found->get<std::int64_t>()};
}

result<bool> invoke_args::boolean(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    if (!found->is_boolean()) {
        return fail(argument_error(key, "expected a boolean"));
    }
    return found->get<bool>();
}

namespace {

// Checks every element before anything is converted, so one bad element refuses the whole array.
// An empty array passes and gives empty bytes. An unsigned number too large for int64 turns
// negative when read, so the test below zero refuses it too.
bool is_byte_array(const json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const json& item : value) {
        // Parsed JSON gives unsigned numbers, values built in C++ signed ones.
        if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255) {
            return false;
        }
    }
    return true;
}

// Call this just on a value is_byte_array has accepted: the cast keeps the low eight bits, so 256
// would become 0.
std::vector<std::uint8_t> to_bytes(const json& value) {
    std::vector<std::uint8_t> out;
    out.reserve(value.size());
    for (const json& item : value) {
        out.push_back(static_cast<std::uint8_t>(item.get<std::int64_t>()));
    }
    return out;
}

}  // namespace

result<std::vector<std::uint8_t>> invoke_args::bytes(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    if (!is_byte_array(*found)) {
        return fail(argument_error(key, "expected an array of byte values"));
    }
    return to_bytes(*found);
}

result<std::optional<std::vector<std::uint8_t>>> invoke_args::optional_bytes(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr || found->is_null()) {
        return std::optional<std::vector<std::uint8_t>>{};
    }
    if (!is_byte_array(*found)) {
        return fail(argument_error(key, "expected an array of byte values"));
    }
    return std::optional<std::vector<std::uint8_t>>{to_bytes(*found)};
}

// The elements are not checked and may be of mixed types; the caller must check each one before
// using it.
result<json> invoke_args::array(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    if (!found->is_array()) {
        return fail(argument_error(key, "expected an array"));
    }
    return *found;
}

result<std::optional<json>> invoke_args::optional_array(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr || found->is_null()) {
        return std::optional<json>{};
    }
    if (!found->is_array()) {
        return fail(argument_error(key, "expected an array"));
    }
    return std::optional<json>{*found};
}

// As with array, the check stops at the outer type: the members inside are copied as the page sent
// them.
result<json> invoke_args::object(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr) {
        return fail(argument_error(key, "missing required key"));
    }
    if (!found->is_object()) {
        return fail(argument_error(key, "expected an object"));
    }
    return *found;
}

result<std::optional<json>> invoke_args::optional_object(std::string_view key) const {
    const json* found = find(key);
    if (found == nullptr || found->is_null()) {
        return std::optional<json>{};
    }
    if (!found->is_object()) {
        return fail(argument_error(key, "expected an object"));
    }
    return std::optional<json>{*found};
}

}  // namespace deskhost
