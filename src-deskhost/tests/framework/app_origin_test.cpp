/*
 * Tests how application pages are served from a table of embedded, Brotli-compressed files, and
 * the address, nonce and hash helpers around that. The serving tests build a fresh context over
 * two shared files, a page and a script, and compare the body and headers of the response. The
 * address tests run through tables of inputs and print the failing one.
 */
#include "framework/app_origin.hpp"

#include <array>
#include <string>

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace deskhost {
namespace {

std::string compress(const std::string& raw) {
    std::string out(BrotliEncoderMaxCompressedSize(raw.size()) + 16, '\0');
    // Holds the buffer's capacity going in and the compressed length coming out, to which the
    // string is then cut.
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, raw.size(),
                          reinterpret_cast<const std::uint8_t*>(raw.data()), &size,
                          reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

const std::string page =
    R"(<style nonce="__DESKHOST_STYLE_NONCE__">body{}</style><script defer src="/bundle.js"></script>)";
const std::string script = "console.log(1)";
// Globals in one source file are initialised in order of definition. The packed strings must
// therefore come before the table below, which keeps pointers into them and needs them to live as
// long as it does.
const std::string packed_page = compress(page);
const std::string packed_script = compress(script);

const std::array<embedded_asset, 2> files{{
    {"/bundle.js", "text/javascript; charset=utf-8", reinterpret_cast<const unsigned char*>(packed_script.data()),
     packed_script.size(), script.size()},
    {"/index.html", "text/html; charset=utf-8", reinterpret_cast<const unsigned char*>(packed_page.data()),
     packed_page.size(), page.size()},
}};

app_context make_context() {
    app_context context;
    context.csp = {{{"default-src", {"'self'"}}, {"script-src", {"'self'", "mfeproxy:"}}, {"style-src", {"'self'"}}}};
    context.assets = asset_table(files);
    return context;
}

// Names are compared exactly, including case. A missing header gives an empty string, the same as
// a header with an empty value.
std::string header(const scheme_response& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

TEST(AppOrigin, HtmlGetsTheNonceInBodyAndPolicy) {
    // "/pairing" is not in the file table, yet the index page is expected with status 200, so the
    // application can handle such a path itself. The nonce must replace the placeholder in the
    // body and also appear under style-src, while the script hash joins script-src.
    const auto response = serve_app_origin(make_context(), "/pairing", "N0NCE", {"sha256-abc"});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(header(response, "Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(response.body.find("__DESKHOST_STYLE_NONCE__"), std::string::npos);
    EXPECT_NE(response.body.find(R"(nonce="N0NCE")"), std::string::npos);
    EXPECT_EQ(header(response, "Content-Security-Policy"),
              "default-src 'self'; script-src 'self' mfeproxy: 'sha256-abc'; style-src 'self' 'nonce-N0NCE'");
    EXPECT_EQ(header(response, "Cache-Control"), "no-cache");
}

TEST(AppOrigin, OtherFilesKeepTheirBytesAndTheBasePolicy) {
    // The nonce and hash are passed here as well, but the expected policy contains neither,
    // because only HTML gets them.
    const auto response = serve_app_origin(make_context(), "/bundle.js", "N0NCE", {"sha256-abc"});
    EXPECT_EQ(response.body, script);
    EXPECT_EQ(header(response, "Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(header(response, "Content-Security-Policy"),
              "default-src 'self'; script-src 'self' mfeproxy:; style-src 'self'");
}

TEST(AppOrigin, FreshNoncesDiffer) {
    const std::string a = make_csp_nonce();
    // 16 bytes fill six groups of three, the last one padded, and each group gives four
    // characters: 24.
    EXPECT_EQ(a.size(), 24U);  // base64 of 16 bytes
    EXPECT_NE(a, make_csp_nonce());
}

TEST(AppOrigin, PathOfUrl) {
    struct row {
        const char* uri;
        const char* path;
    };
    // The query and fragment are dropped and valid escapes decoded. Broken escapes such as "%zz"
    // or a cut-off "%2" stay as written, and an address without a path gives "/".
    const row rows[] = {
        {"app://localhost/index.html", "/index.html"},
        {"app://localhost", "/"},
        {"app://localhost/", "/"},
        {"app://localhost/login?x=1#top", "/login"},
        {"app://localhost/a%20b.js", "/a b.js"},
        {"app://localhost/bad%zz", "/bad%zz"},
        {"app://localhost/end%2", "/end%2"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(app_path_of(r.uri), r.path) << r.uri;
    }
}

// The window's navigation rule and the host channel's sender check both rest on it.
TEST(AppOrigin, OnlyTheOriginItselfAndPathsUnderItAreTheApplicationsOwn) {
    struct row {
        const char* address;
        bool own;
    };
    // A plain prefix comparison would accept the longer host names, the port and the "@" form, so
    // the origin must be followed by the end of the address or a path. The comparison is also
    // case-sensitive, and the origin has to stand at the very start.
    const row rows[] = {
        {"app://localhost", true},
        {"app://localhost/", true},
        {"app://localhost/login?next=/x#top", true},
        {"app://localhost.example/", false},
        {"app://localhostx/", false},
        {"app://localhost:8080/", false},
        {"app://localhost@evil.example/", false},
        {"https://app://localhost/", false},
        {"APP://localhost/", false},
        {"about:blank", false},
        {"", false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(is_app_address(r.address, "app://localhost"), r.own) << r.address;
    }
    // An empty origin is a prefix of every address, so it needs its own refusal.
    EXPECT_FALSE(is_app_address("app://localhost/", "")) << "no origin, no own page";
}

TEST(AppOrigin, StartPageUrlAddressesAnIndexByItsFolder) {
    EXPECT_EQ(start_url("app://localhost", "index.html"), "app://localhost/");
    EXPECT_EQ(start_url("app://localhost", "kiosk/index.html"), "app://localhost/kiosk/");
    EXPECT_EQ(start_url("app://localhost", "start.html"), "app://localhost/start.html");
    // The name only ends in "index.html"; the shortening applies when that is the whole last path
    // segment.
    EXPECT_EQ(start_url("app://localhost", "notindex.html"), "app://localhost/notindex.html");
}

TEST(Csp, ScriptHashIsBase64Sha256) {
    EXPECT_EQ(csp_script_hash(""), "sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    // The expected value has the padded standard base64 alphabet, with "+" and "/": 32 digest
    // bytes give 44 characters, the last being "=".
    EXPECT_EQ(csp_script_hash("abc"), "sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

}  // namespace
}  // namespace deskhost
