/*
 * Serves the application's own pages from the embedded files and converts between that origin's
 * URLs and paths. A request path is resolved to a file, decompressed and answered with a policy
 * header; for HTML, the body and the header are given the same nonce. The URL helpers choose the
 * address of the start page, recognise addresses of the origin and reduce a URI to a path of the
 * kind the lookup takes.
 */
#include "framework/app_origin.hpp"

#include <array>

#include <sodium.h>

#include "support/percent_decode.hpp"

namespace deskhost {

std::string make_csp_nonce() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // The encoded length counts the terminating zero, so 16 bytes need 25 characters and the
    // buffer can be returned as a C string.
    std::array<char, sodium_base64_ENCODED_LEN(16, sodium_base64_VARIANT_ORIGINAL)> encoded{};
    sodium_bin2base64(encoded.data(), encoded.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    return encoded.data();
}

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty, since it would match at every position.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

scheme_response plain_answer(int status, std::string status_text, std::string body) {
    return {status, std::move(status_text), {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(body)};
}

}  // namespace

scheme_response serve_app_origin(const app_context& context, std::string_view path, const std::string& nonce,
                                 const std::vector<std::string>& script_hashes) {
    const embedded_asset* asset = context.assets.resolve(path);
    if (asset == nullptr) {
        return plain_answer(404, "Not Found", "asset not found: " + std::string(path));
    }
    auto body = decompress_asset(*asset);
    if (!body) {
        return plain_answer(500, "Internal Server Error", body.error().message);
    }
    // Decided by the file found, not by the path asked for: a route that falls back to
    // "/index.html" is still treated as HTML.
    const bool html = asset->mime.starts_with("text/html");
    csp_additions additions;
    if (html) {
        // The nonce in the page must equal the one in the header, or the browser refuses the style
        // element.
        replace_all(*body, style_nonce_placeholder, nonce);
        additions.style_nonce = nonce;
        additions.script_hashes = script_hashes;
    }
    scheme_response response;
    response.headers = {
        {"Content-Type", std::string(asset->mime)},
        {"Content-Security-Policy", render_csp(context.csp, additions)},
        // The files change only with the executable; HTML is never cached so a
        // new build's page always names the new bundle.
        {"Cache-Control", html ? "no-cache" : "public, max-age=31536000, immutable"},
        {"X-Content-Type-Options", "nosniff"},
    };
    response.body = std::move(*body);
    return response;
}

}  // namespace deskhost

namespace deskhost {

std::string start_url(std::string_view origin, std::string_view start_page) {
    constexpr std::string_view index_page = "index.html";
    std::string url(origin);
    url += '/';
    // Matches "index.html" only as a whole last segment: "docs/index.html" becomes "docs/", while
    // "myindex.html" stays as it is. The equality test comes first, so the index in the second
    // test cannot go below zero.
    const bool is_index = start_page == index_page || (start_page.ends_with(index_page) &&
                                                       start_page[start_page.size() - index_page.size() - 1] == '/');
    url += is_index ? start_page.substr(0, start_page.size() - index_page.size()) : start_page;
    return url;
}

bool is_app_address(std::string_view address, std::string_view origin) {
    // An empty origin is a prefix of everything and would accept any address starting with "/".
    return !origin.empty() && address.starts_with(origin) &&
           (address.size() == origin.size() || address[origin.size()] == '/');
}

std::string app_path_of(std::string_view uri) {
    if (auto scheme_end = uri.find("://"); scheme_end != std::string_view::npos) {
        uri.remove_prefix(scheme_end + 3);
        const auto path_start = uri.find('/');
        uri = path_start == std::string_view::npos ? std::string_view{} : uri.substr(path_start);
    }
    // Query and fragment are cut before decoding, so an encoded "?" remains part of the path:
    // "/a%3Fb?x" gives "/a?b".
    uri = uri.substr(0, uri.find_first_of("?#"));
    std::string path = percent_decode(uri);
    return path.empty() ? "/" : path;
}

}  // namespace deskhost
