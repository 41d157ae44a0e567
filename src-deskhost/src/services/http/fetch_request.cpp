/*
 * Turns the page's JSON description of a request into a checked `fetch_request`, or into an error
 * for the first thing found wrong. `parse_fetch_request` goes through method, URL, scope, headers,
 * body and then the three numbers, and fills in the request only once all of them have passed, so
 * no half-checked request gets out. The helpers keep no state between calls and tell an absent or
 * null field (a default applies) from one of the wrong type (refused). `check_in_scope` works on
 * an already parsed URL and needs no JSON.
 */
#include "services/http/fetch_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string_view>

#include <sodium.h>

#include "services/http/header_text.hpp"

namespace deskhost {

namespace {

using json = nlohmann::json;

// Malformed input is reported as `invalid_argument`; `check_in_scope` uses `not_allowed` instead,
// so callers can tell a bad description from a forbidden target.
tl::unexpected<error> refuse(std::string message) {
    return fail(error_category::invalid_argument, "http: " + std::move(message));
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The parameter is `unsigned char` because `std::tolower` is undefined for negative values,
    // which a plain `char` above 0x7F can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The transport is the HTTP client's business: these would let a page
// desynchronise the connection, pick another virtual host than the one that
// was checked, or make the client hand back bytes it cannot decode.
bool client_owned_header(std::string_view lower_name) {
    static constexpr std::array<std::string_view, 10> names = {
        "host",    "content-length", "transfer-encoding", "connection", "keep-alive", "upgrade", "te",
        "trailer", "expect",         "accept-encoding",
    };
    // The list is matched exactly and in lower case, so callers must lower the name first; the
    // prefix test covers the whole `proxy-` family.
    return std::find(names.begin(), names.end(), lower_name) != names.end() || lower_name.starts_with("proxy-");
}

// Keeps the page's order, and repeated names stay separate entries. One bad pair refuses the whole
// request.
result<http_header_list> read_headers(const json& config) {
    http_header_list out;
    auto found = config.find("headers");
    if (found == config.end() || found->is_null()) {
        return out;
    }
    if (!found->is_array()) {
        return refuse("`headers` must be an array of [name, value] pairs");
    }
    for (const json& pair : *found) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return refuse("`headers` must be an array of [name, value] pairs");
        }
        const auto& name = pair[0].get_ref<const std::string&>();
        if (!is_http_token(name)) {
            return refuse("invalid header name \"" + name + "\"");
        }
        auto value = header_text_to_bytes(pair[1].get_ref<const std::string&>());
        if (!value) {
            return refuse("header " + name + ": " + value.error().message);
        }
        // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
        // view would end before it. The test runs on the converted bytes, which are what would be
        // sent.
        if (value->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            return refuse("header " + name + " holds a line break or NUL");
        }
        // Dropping comes after validation, so a malformed value fails the request even under a
        // name that would have been dropped.
        if (!client_owned_header(lower(name))) {
            out.emplace_back(name, std::move(*value));
        }
    }
    return out;
}

// Three outcomes: an error, an empty optional for no body, or the decoded bytes, which may be zero
// bytes long.
result<std::optional<std::string>> read_body(const json& config) {
    auto found = config.find("body");
    if (found == config.end() || found->is_null()) {
        return std::optional<std::string>{};
    }
    if (!found->is_string()) {
        return refuse("`body` must be base64 text or null");
    }
    const auto& text = found->get_ref<const std::string&>();
    // Room for the largest decoding: 4 characters give at most 3 bytes, so 8 characters get 8 / 4
    // * 3 + 3 = 9 bytes for at most 6. The spare is cut off by the `resize` below.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t size = 0;
    // With no ignore set and no end pointer, whitespace or trailing text makes the decoding fail
    // rather than stop early; this variant also requires the `=` padding.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return refuse("`body` is not valid base64");
    }
    bytes.resize(size);
    return std::optional<std::string>{std::move(bytes)};
}

result<std::optional<std::int64_t>> optional_count(const json& config, const char* key) {
    auto found = config.find(key);
    if (found == config.end() || found->is_null()) {
        return std::optional<std::int64_t>{};
    }
    // An unsigned JSON number too large for `int64_t` turns negative in the conversion, so it is
    // refused here too. A fraction such as 1.5 is not an integer and fails the first test.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0) {
        return refuse(std::string("`") + key + "` must be a non-negative integer");
    }
    return std::optional<std::int64_t>{found->get<std::int64_t>()};
}

}  // namespace

result<void> check_in_scope(const net::url& target, const net::allow_list& scope) {
    if (!scope.allows(target)) {
        return fail(error_category::not_allowed,
                    "http: " + target.href + " is outside the HTTP scope (https://" + scope.patterns() + ")");
    }
    if (!target.username.empty() || !target.password.empty()) {
        return fail(error_category::not_allowed, "http: URLs with credentials are refused");
    }
    return {};
}

result<fetch_request> parse_fetch_request(const json& config, const net::allow_list& scope) {
    if (!config.is_object()) {
        return refuse("the request must be an object");
    }
    auto method = config.find("method");
    auto url_text = config.find("url");
    if (method == config.end() || !method->is_string() || !is_http_token(method->get_ref<const std::string&>())) {
        return refuse("`method` must be an HTTP method name");
    }
    if (url_text == config.end() || !url_text->is_string()) {
        return refuse("`url` must be text");
    }
    // The scope check needs the parsed form, and this same object later becomes `request.target`,
    // so what was checked is what is kept.
    auto target = net::parse_url(url_text->get_ref<const std::string&>());
    if (!target) {
        return refuse("invalid URL (" + target.error().message + "): " + url_text->get<std::string>());
    }
    if (auto in_scope = check_in_scope(*target, scope); !in_scope) {
        return fail(in_scope.error());
    }
    auto headers = read_headers(config);
    if (!headers) {
        return fail(headers.error());
    }
    auto body = read_body(config);
    if (!body) {
        return fail(body.error());
    }
    auto redirects = optional_count(config, "maxRedirections");
    if (!redirects) {
        return fail(redirects.error());
    }
    auto connect_timeout = optional_count(config, "connectTimeout");
    if (!connect_timeout) {
        return fail(connect_timeout.error());
    }
    auto timeout = optional_count(config, "timeout");
    if (!timeout) {
        return fail(timeout.error());
    }
    fetch_request request;
    // Method names are case-sensitive, but fetch upper-cases the standard
    // ones ("post" is sent as "POST"); the rest go as written.
    request.method = method->get<std::string>();
    // Both sides are lowered, so "Get" becomes "GET", while "patch" is not in the list and stays
    // "patch".
    for (std::string_view standard : {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"}) {
        if (lower(request.method) == lower(standard)) {
            request.method = standard;
        }
    }
    request.target = std::move(*target);
    request.headers = std::move(*headers);
    request.body = std::move(*body);
    // The minimum is taken in 64 bits before narrowing to `int`, so a huge count cannot wrap: 50
    // gives 20, absent gives 20, and 0 stays 0.
    request.max_redirections =
        static_cast<int>(std::min<std::int64_t>(redirects->value_or(max_redirections_limit), max_redirections_limit));
    // The first `*` opens the result, the second the optional. Zero leaves the field unset, and
    // 900000 is cut to 600000.
    if (*connect_timeout && **connect_timeout > 0) {
        request.connect_timeout_ms = static_cast<long>(std::min<std::int64_t>(**connect_timeout, 600000));
    }
    // 0 or absent: no bound on the whole request (the stall limit still applies).
    if (*timeout && **timeout > 0) {
        // The clamp matters where `long` has 32 bits: 3000000000 becomes 2147483647 instead of a
        // negative timeout.
        request.timeout_ms = static_cast<long>(std::min<std::int64_t>(**timeout, std::numeric_limits<long>::max()));
    }
    return request;
}

}  // namespace deskhost
