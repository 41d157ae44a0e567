/*
 * Binds a checked URL to a curl transfer and reads back where a redirect answer points.
 * bind_checked_target lets curl parse the normalised text, then compares curl's scheme, host and
 * port with the checked ones before the easy handle is given anything. redirect_target runs after
 * the transfer and returns a parsed URL for the caller to check and bind in turn.
 */
#include "net/checked_target.hpp"

#include <string>

namespace deskhost::net {

namespace {

using curl_text = handle<char, curl_free>;

result<std::string> url_part(CURLU* parsed, CURLUPart part, unsigned flags) {
    char* raw = nullptr;
    const CURLUcode code = curl_url_get(parsed, part, &raw, flags);
    // curl allocates the text and expects curl_free, so the handle takes ownership before the
    // result is examined and every return path releases it.
    curl_text text(raw);
    if (code != CURLUE_OK || !text) {
        return fail(error_category::invalid_argument,
                    std::string("the HTTP client cannot read the URL: ") + curl_url_strerror(code),
                    static_cast<int>(code));
    }
    return std::string(text.get());
}

}  // namespace

result<curl_url_handle> bind_checked_target(CURL* easy, const url& target) {
    if (!target.host) {
        return fail(error_category::invalid_argument, "URL has no host: " + target.href);
    }
    curl_url_handle parsed(curl_url());
    if (!parsed) {
        return fail(error_category::internal, "curl_url failed");
    }
    // PATH_AS_IS: the path is already normalised; curl must send it as checked.
    if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, target.href.c_str(), CURLU_PATH_AS_IS);
        code != CURLUE_OK) {
        return fail(error_category::invalid_argument,
                    std::string("the HTTP client cannot read the URL: ") + curl_url_strerror(code),
                    static_cast<int>(code));
    }
    auto scheme = url_part(parsed.get(), CURLUPART_SCHEME, 0);
    auto host = url_part(parsed.get(), CURLUPART_HOST, 0);
    // With this flag curl reports the scheme's default port when the URL names none, for example
    // "443" for https. The expected port below is filled in the same way, so both sides compare as
    // explicit numbers.
    auto port = url_part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) {
        return fail(!scheme ? scheme.error() : !host ? host.error() : port.error());
    }
    const std::optional<std::uint16_t> effective = target.port ? target.port : default_port(target.scheme);
    const std::string expected_port = effective ? std::to_string(*effective) : std::string{};
    // One difference is enough to refuse. The easy handle has not been touched yet, so a refused
    // target never becomes its URL.
    if (*scheme != target.scheme || *host != target.host->text || *port != expected_port) {
        return fail(error_category::not_allowed, "the HTTP client reads another destination (" + *scheme + "://" +
                                                     *host + ":" + *port + ") out of " + target.href);
    }
    if (const CURLcode code = curl_easy_setopt(easy, CURLOPT_CURLU, parsed.get()); code != CURLE_OK) {
        return fail(error_category::network, std::string("cannot set CURLOPT_CURLU: ") + curl_easy_strerror(code),
                    static_cast<int>(code));
    }
    // curl keeps only a pointer to this object, so ownership goes to the caller, who must hold it
    // through the transfer.
    return parsed;
}

result<std::optional<url>> redirect_target(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Without an answer the status stays 0, which also lands here and means no redirect.
    if (status < 300 || status > 399) {
        return std::optional<url>{};
    }
    char* location = nullptr;
    // A 3xx answer without a Location, such as a 304, leaves this null and counts as no redirect.
    // curl has already resolved a relative Location into an absolute URL. The text belongs to the
    // easy handle, so it is parsed into a separate url before the handle is used again.
    if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
        return std::optional<url>{};
    }
    auto parsed = parse_url(location);
    if (!parsed) {
        return fail(error_category::invalid_argument,
                    "redirect to an invalid URL (" + parsed.error().message + "): " + location);
    }
    return std::optional<url>(std::move(*parsed));
}

}  // namespace deskhost::net
