#include "services/deep_link/deep_link_args.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace deskhost {

namespace {

bool is_scheme_char(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) != 0) {
        return true;
    }
    return !first && (std::isdigit(u) != 0 || c == '+' || c == '-' || c == '.');
}

// The scheme of an absolute URL, lower-cased, or nothing. Control characters
// and spaces inside the text make it no URL: a link is handed on verbatim,
// and text the shell would have to clean up is better refused.
std::optional<std::string> url_scheme(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!is_scheme_char(text[i], i == 0)) {
            return std::nullopt;
        }
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    }
    const bool has_controls = std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (has_controls) {
        return std::nullopt;
    }
    return scheme;
}

}  // namespace

std::optional<std::string> deep_link_from_args(std::span<const std::string> args,
                                               const std::vector<std::string>& schemes) {
    if (args.size() != 1) {
        return std::nullopt;
    }
    const std::string& candidate = args.front();
    const auto scheme = url_scheme(candidate);
    if (!scheme) {
        return std::nullopt;
    }
    const bool configured = std::any_of(schemes.begin(), schemes.end(), [&](const std::string& s) {
        return std::equal(s.begin(), s.end(), scheme->begin(), scheme->end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
    if (!configured) {
        return std::nullopt;
    }
    return candidate;
}

}  // namespace deskhost
