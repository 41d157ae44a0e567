#include "framework/asset_table.hpp"

#include <array>
#include <string>

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace deskhost {
namespace {

const unsigned char no_bytes[1] = {0};

// A sorted table like the generator's; contents are irrelevant for lookups.
const std::array<embedded_asset, 5> table_rows{{
    {"/about.html", "text/html; charset=utf-8", no_bytes, 0, 0},
    {"/bundle.js", "text/javascript; charset=utf-8", no_bytes, 0, 0},
    {"/docs/index.html", "text/html; charset=utf-8", no_bytes, 0, 0},
    {"/index.html", "text/html; charset=utf-8", no_bytes, 0, 0},
    {"/login", "application/octet-stream", no_bytes, 0, 0},
}};

TEST(AssetTable, ResolvesInLookupOrder) {
    asset_table table(table_rows);
    struct row {
        const char* request;
        const char* served;
    };
    const row rows[] = {
        {"/bundle.js", "/bundle.js"},        // exact
        {"/", "/index.html"},                // trailing slash gets index.html
        {"", "/index.html"},                 // empty path is the root
        {"/about", "/about.html"},           // .html appended
        {"/docs", "/docs/index.html"},       // folder index
        {"/docs/", "/docs/index.html"},      // folder with slash
        {"/login", "/login"},                // exact wins over the fallback
        {"/pairing/step/2", "/index.html"},  // in-app route reloads the shell
        {"/bundle.js/x", "/index.html"},     // no partial matches
        {"bundle.js", "/bundle.js"},         // missing leading slash tolerated
    };
    for (const row& r : rows) {
        const embedded_asset* found = table.resolve(r.request);
        ASSERT_NE(found, nullptr) << r.request;
        EXPECT_EQ(found->path, r.served) << r.request;
    }
}

TEST(AssetTable, FallbackFailsOnlyWithoutIndex) {
    const std::array<embedded_asset, 1> rows{{{"/bundle.js", "text/javascript", no_bytes, 0, 0}}};
    asset_table table(rows);
    EXPECT_EQ(table.resolve("/missing"), nullptr);
    EXPECT_NE(table.resolve("/bundle.js"), nullptr);
}

TEST(AssetTable, DecompressesAndRejectsCorruptStreams) {
    const std::string raw = "<!doctype html><title>x</title>" + std::string(4096, 'a');
    std::string packed(BrotliEncoderMaxCompressedSize(raw.size()), '\0');
    std::size_t packed_size = packed.size();
    ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, raw.size(),
                                      reinterpret_cast<const std::uint8_t*>(raw.data()), &packed_size,
                                      reinterpret_cast<std::uint8_t*>(packed.data())));
    packed.resize(packed_size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.data());

    auto ok = decompress_asset({"/index.html", "text/html", bytes, packed.size(), raw.size()});
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, raw);

    auto wrong_size = decompress_asset({"/index.html", "text/html", bytes, packed.size(), raw.size() + 1});
    EXPECT_FALSE(wrong_size.has_value());
    auto truncated = decompress_asset({"/index.html", "text/html", bytes, packed.size() / 2, raw.size()});
    ASSERT_FALSE(truncated.has_value());
    EXPECT_NE(truncated.error().message.find("/index.html"), std::string::npos);
}

TEST(MimeTypes, ByExtension) {
    struct row {
        const char* path;
        const char* mime;
    };
    const row rows[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/chunks/a.1f2e.js", "text/javascript; charset=utf-8"},
        {"/styles/app.CSS", "text/css; charset=utf-8"},
        {"/fonts/x.woff2", "font/woff2"},
        {"/img/logo.svg", "image/svg+xml"},
        {"/remoteEntry.json", "application/json"},
        {"/LICENSE", "application/octet-stream"},
        {"/dir.v2/file", "application/octet-stream"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(mime_type_for(r.path), r.mime) << r.path;
    }
}

}  // namespace
}  // namespace deskhost
