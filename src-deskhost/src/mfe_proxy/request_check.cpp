/*
 * Turns a proxy request URI into a vetted target URL, or into the 400 or 403 answer that refuses
 * it. check_request cuts out the path with request_path, decodes it, parses the result and only
 * then asks the allow-list, so the rule sees the parsed URL and never the raw text.
 */
#include "mfe_proxy/request_check.hpp"

#include <string>

#include "mfe_proxy/proxy_answers.hpp"
#include "net/percent_encoding.hpp"
#include "support/utf8.hpp"

namespace deskhost::mfe_proxy {

std::string_view request_path(std::string_view uri) {
    std::string_view rest = uri;
    if (const std::size_t colon = uri.find(':'); colon != std::string_view::npos) {
        rest = uri.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        const std::size_t authority_end = rest.find_first_of("/?#", 2);
        rest = authority_end == std::string_view::npos ? std::string_view{} : rest.substr(authority_end);
    }
    return rest.substr(0, rest.find_first_of("?#"));
}

check_outcome check_request(std::string_view request_uri, const net::allow_list& allowed) {
    std::string_view encoded = request_path(request_uri);
    // Removes every literal leading slash, while an encoded "%2F" is still text at this point and
    // stays.
    while (encoded.starts_with('/')) {
        encoded.remove_prefix(1);
    }
    if (encoded.empty()) {
        return error_answer(400, "mfeproxy: URL alvo ausente no path");
    }
    // Decoding comes after the path was cut at "?" and "#", so a "%3F" or "%23" inside the target
    // survives as part of the target's own query or fragment.
    const std::string decoded = percent_decode(encoded);
    if (auto valid = validate_utf8(decoded); !valid) {
        return error_answer(400, "mfeproxy: percent-decoding falhou: " + valid.error().message);
    }
    result<net::url> target = net::parse_url(decoded);
    if (!target) {
        return error_answer(400, "mfeproxy: URL alvo invalida: " + target.error().message);
    }
    if (!allowed.allows(*target)) {
        return error_answer(403, "mfeproxy: host/scheme nao permitido para \"" + target->href +
                                     "\" (allowlist: " + allowed.patterns() + "; scheme: https)");
    }
    return std::move(*target);
}

}  // namespace deskhost::mfe_proxy
