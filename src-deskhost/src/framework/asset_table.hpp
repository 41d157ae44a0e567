#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// One file of the shell's web build, stored brotli-compressed in the executable.
struct embedded_asset {
    std::string_view path;  // with a leading "/", e.g. "/bundle.js"
    std::string_view mime;  // the Content-Type to answer with
    const unsigned char* data;
    std::size_t size;      // compressed
    std::size_t raw_size;  // after decompression
};

// The table of embedded files and the lookup the application origin uses.
class asset_table {
public:
    // `assets` must be sorted by path (the generator sorts them).
    asset_table() = default;
    explicit asset_table(std::span<const embedded_asset> assets);

    [[nodiscard]] const embedded_asset* find_exact(std::string_view path) const;

    // Resolves a request path: the exact path (a trailing "/" gets
    // "index.html"), then path + ".html", then path + "/index.html", and
    // finally "/index.html" itself so that any in-app route reloads the shell.
    // Null only when not even "/index.html" exists.
    [[nodiscard]] const embedded_asset* resolve(std::string_view request_path) const;

    [[nodiscard]] std::size_t size() const { return m_assets.size(); }

private:
    std::span<const embedded_asset> m_assets;
};

// Decompresses one embedded file; fails on a corrupt stream or a size mismatch.
[[nodiscard]] result<std::string> decompress_asset(const embedded_asset& asset);

// Content type of a file from its name, for the generator and for tests.
[[nodiscard]] std::string_view mime_type_for(std::string_view path);

}  // namespace deskhost
