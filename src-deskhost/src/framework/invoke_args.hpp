#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/invoke.hpp"
#include "support/error.hpp"

namespace deskhost {

// Typed, checked access to the arguments of one invoke call. Arguments come
// from the page and are untrusted: every read checks presence and type, and a
// failure is the channel's argument error, naming the command and the key.
class invoke_args {
public:
    explicit invoke_args(const invoke_call& call);

    [[nodiscard]] result<std::string> string(std::string_view key) const;
    [[nodiscard]] result<std::optional<std::string>> optional_string(std::string_view key) const;
    [[nodiscard]] result<std::int64_t> integer(std::string_view key) const;
    [[nodiscard]] result<std::optional<std::int64_t>> optional_integer(std::string_view key) const;
    [[nodiscard]] result<bool> boolean(std::string_view key) const;
    // An array of byte values (0..255), the page's form of binary data.
    [[nodiscard]] result<std::vector<std::uint8_t>> bytes(std::string_view key) const;
    [[nodiscard]] result<std::optional<std::vector<std::uint8_t>>> optional_bytes(std::string_view key) const;
    [[nodiscard]] result<json> array(std::string_view key) const;
    [[nodiscard]] result<std::optional<json>> optional_array(std::string_view key) const;
    [[nodiscard]] result<json> object(std::string_view key) const;
    [[nodiscard]] result<std::optional<json>> optional_object(std::string_view key) const;
    // Any JSON value, present (null counts as present).
    [[nodiscard]] result<json> value(std::string_view key) const;

    // Builds the channel's argument error for `key` with `reason`.
    [[nodiscard]] error argument_error(std::string_view key, std::string_view reason) const;

private:
    [[nodiscard]] const json* find(std::string_view key) const;

    const invoke_call& m_call;
};

}  // namespace deskhost
