/*
 * Finds embedded files by path, unpacks them and derives content types from file names. The table
 * is only a view of entries stored elsewhere, so that storage must outlive it and the pointers it
 * returns. `resolve` tries several spellings of a path through `find_exact`, and the entry it
 * returns is what `decompress_asset` takes.
 */
#include "framework/asset_table.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <brotli/decode.h>

namespace deskhost {

asset_table::asset_table(std::span<const embedded_asset> assets) : m_assets(assets) {}

const embedded_asset* asset_table::find_exact(std::string_view path) const {
    // The binary search relies on the entries being sorted by path in `string_view` order; in an
    // unsorted table, existing files could be missed.
    auto it = std::lower_bound(m_assets.begin(), m_assets.end(), path,
                               [](const embedded_asset& asset, std::string_view key) { return asset.path < key; });
    if (it == m_assets.end() || it->path != path) {
        return nullptr;
    }
    return &*it;
}

// For "docs" the order is "/docs", "/docs.html", "/docs/index.html", "/index.html". Because of the
// last step, a missing script path also yields the shell's page rather than null, so callers
// cannot read a result as proof that the path exists.
const embedded_asset* asset_table::resolve(std::string_view request_path) const {
    std::string path(request_path.empty() ? "/" : request_path);
    if (path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    if (path.back() == '/') {
        path.append("index.html");
    }
    if (const auto* exact = find_exact(path)) {
        return exact;
    }
    if (const auto* html = find_exact(path + ".html")) {
        return html;
    }
    if (const auto* index = find_exact(path + "/index.html")) {
        return index;
    }
    return find_exact("/index.html");
}

result<std::string> decompress_asset(const embedded_asset& asset) {
    std::string out(asset.raw_size, '\0');
    // Passed in as the capacity of `out` and set by the decoder to the bytes written. Data longer
    // than `raw_size` makes the decoder fail; shorter data is caught by the comparison below.
    std::size_t decoded_size = out.size();
    auto status =
        BrotliDecoderDecompress(asset.size, asset.data, &decoded_size, reinterpret_cast<std::uint8_t*>(out.data()));
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != asset.raw_size) {
        return fail(error_category::internal, "embedded file " + std::string(asset.path) + " is corrupt");
    }
    return out;
}

std::string_view mime_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> types{{
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".cjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".wasm", "application/wasm"},
        {".xml", "application/xml"},
    }};
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot counts only after the last slash, so "/v1.2/readme" has no extension and gets the
    // default type. Only the last extension is used: "/bundle.JS.map" gives ".map".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        std::string ext(path.substr(dot));
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [suffix, mime] : types) {
            if (ext == suffix) {
                return mime;
            }
        }
    }
    return "application/octet-stream";
}

}  // namespace deskhost
