/*
 * Builds the request that follows a redirect and tells which statuses are redirects. The request
 * is copied, then trimmed by two independent checks: one for a method change to GET, one for a
 * change of origin. A single redirect can trigger both, and header names are matched without
 * regard to case.
 */
#include "services/http/redirect_step.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace deskhost {

namespace {

bool name_is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view candidate) {
        // The sizes must match first, because std::equal reads as many characters from the
        // candidate as `name` has.
        return name.size() == candidate.size() &&
               std::equal(name.begin(), name.end(), candidate.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

bool same_origin(const net::url& a, const net::url& b) {
    return a.scheme == b.scheme && a.hostname() == b.hostname() && a.port == b.port;
}

}  // namespace

bool is_redirect_status(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

fetch_request request_after_redirect(const fetch_request& previous, long status, const net::url& target) {
    fetch_request next = previous;
    next.target = target;
    // A PUT answered with 303 becomes a GET, but with 302 it stays a PUT and keeps its body.
    // Methods are compared case-sensitively, so they must be in upper case.
    const bool becomes_get =
        (status == 303 && previous.method != "HEAD") || ((status == 301 || status == 302) && previous.method == "POST");
    if (becomes_get) {
        next.method = "GET";
        next.body.reset();
        std::erase_if(next.headers, [](const auto& header) {
            return name_is_one_of(header.first,
                                  {"content-type", "content-encoding", "content-language", "content-location"});
        });
    }
    // Compares with `previous`, since `next.target` already holds the new address. A change of
    // scheme or port alone also counts as another origin.
    if (!same_origin(previous.target, target)) {
        // Credentials belong to the origin they were written for. A browser
        // keeps cookies in its own jar, per site; here the page sets them as
        // headers, so they go with the Authorization.
        std::erase_if(next.headers, [](const auto& header) {
            return name_is_one_of(header.first, {"authorization", "proxy-authorization", "cookie", "cookie2"});
        });
    }
    return next;
}

}  // namespace deskhost
