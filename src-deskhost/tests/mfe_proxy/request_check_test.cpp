#include "mfe_proxy/request_check.hpp"

#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace deskhost::mfe_proxy {
namespace {

const net::allow_list& test_allow_list() {
    static const net::allow_list list =
        *net::allow_list::create({"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"});
    return list;
}

constexpr const char* patterns = "*.brisko.localhost, *.varnoq.localhost, *.brisko-cdn.localhost, *.quelso.localhost";

std::string refused_text(const std::string& url) {
    return "mfeproxy: host/scheme nao permitido para \"" + url + "\" (allowlist: " + patterns + "; scheme: https)";
}

TEST(RequestCheck, RefusalsCarryStatusTextAndTwoHeaders) {
    struct refusal {
        std::string uri;
        int status;
        std::string body;
    };
    const refusal cases[] = {
        {"mfeproxy://proxy", 400, "mfeproxy: URL alvo ausente no path"},
        {"mfeproxy://proxy/", 400, "mfeproxy: URL alvo ausente no path"},
        {"mfeproxy://proxy////", 400, "mfeproxy: URL alvo ausente no path"},
        {"mfeproxy://proxy/?https://a.brisko.localhost/x.js", 400, "mfeproxy: URL alvo ausente no path"},
        {"mfeproxy://proxy/%FF", 400,
         "mfeproxy: percent-decoding falhou: invalid utf-8 sequence of 1 bytes from index 0"},
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost%2F%E2%82", 400,
         "mfeproxy: percent-decoding falhou: incomplete utf-8 byte sequence from index 27"},
        {"mfeproxy://proxy/remoteEntry.js", 400, "mfeproxy: URL alvo invalida: relative URL without a base"},
        {"mfeproxy://proxy/https%3A%2F%2F", 400, "mfeproxy: URL alvo invalida: empty host"},
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost%3A99999%2F", 400,
         "mfeproxy: URL alvo invalida: invalid port number"},
        {"mfeproxy://proxy/http%3A%2F%2Fa.brisko.localhost%2Fx.js", 403,
         refused_text("http://a.brisko.localhost/x.js")},
        {"mfeproxy://proxy/https%3A%2F%2Fbrisko.localhost.evil.localhost%2Fx.js", 403,
         refused_text("https://brisko.localhost.evil.localhost/x.js")},
        {"mfeproxy://proxy/https%3A%2F%2F0x7f.1%2Fx.js", 403, refused_text("https://127.0.0.1/x.js")},
        {"mfeproxy://proxy/HTTPS%3A%2F%2FBRISKO.localhost%40evil.localhost%2F%2e%2e%2Fx.js", 403,
         refused_text("https://BRISKO.localhost@evil.localhost/x.js")},
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost.%2Fx.js", 403,
         refused_text("https://a.brisko.localhost./x.js")},
    };
    for (const refusal& c : cases) {
        const check_outcome outcome = check_request(c.uri, test_allow_list());
        ASSERT_TRUE(std::holds_alternative<scheme_response>(outcome)) << c.uri;
        const auto& answer = std::get<scheme_response>(outcome);
        EXPECT_EQ(answer.status, c.status) << c.uri;
        EXPECT_EQ(answer.body, c.body) << c.uri;
        const header_list expected_headers = {{"Content-Type", "text/plain; charset=utf-8"},
                                              {"Access-Control-Allow-Origin", "*"}};
        EXPECT_EQ(answer.headers, expected_headers) << c.uri;
    }
}

TEST(RequestCheck, AllowedTargetsAreNormalised) {
    struct allowed_case {
        std::string uri;
        std::string target;
    };
    const allowed_case cases[] = {
        {"mfeproxy://proxy/https%3A%2F%2Fbrisko.localhost%2FremoteEntry.js", "https://brisko.localhost/remoteEntry.js"},
        {"mfeproxy://proxy/HTTPS%3A%2F%2FA.Brisko.LOCALHOST%3A443%2Fa%2F..%2Fx.js", "https://a.brisko.localhost/x.js"},
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost%2Fx.js%3Fv%3D1%26w%3D2",
         "https://a.brisko.localhost/x.js?v=1&w=2"},
        // Outside the encoded part: the query and fragment of the mfeproxy URL.
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost%2Fx.js?v=9#frag", "https://a.brisko.localhost/x.js"},
        {"mfeproxy://other-word//https%3A%2F%2Fa.brisko.localhost%2Fx.js", "https://a.brisko.localhost/x.js"},
        // Not percent-encoded at all, or with a stray "%".
        {"mfeproxy://proxy/https://a.brisko.localhost/x.js", "https://a.brisko.localhost/x.js"},
        {"mfeproxy://proxy/https%3A%2F%2Fa.brisko.localhost%2F100%25%zz", "https://a.brisko.localhost/100%%zz"},
        {"mfeproxy://proxy/https%3A%5C%5Cxn--53h.brisko.localhost%5Cx.js", "https://xn--53h.brisko.localhost/x.js"},
        {"mfeproxy://proxy/https%3A%2F%2F%E2%98%95.varnoq.localhost%2F", "https://xn--53h.varnoq.localhost/"},
    };
    for (const allowed_case& c : cases) {
        const check_outcome outcome = check_request(c.uri, test_allow_list());
        ASSERT_TRUE(std::holds_alternative<net::url>(outcome))
            << c.uri << " -> " << std::get<scheme_response>(outcome).body;
        EXPECT_EQ(std::get<net::url>(outcome).href, c.target) << c.uri;
    }
}

TEST(RequestCheck, ReadsOnlyThePathOfTheRequestUri) {
    EXPECT_EQ(request_path("mfeproxy://proxy/abc?x#y"), "/abc");
    EXPECT_EQ(request_path("mfeproxy://proxy"), "");
    EXPECT_EQ(request_path("mfeproxy://proxy?x"), "");
    EXPECT_EQ(request_path("mfeproxy:abc"), "abc");
    EXPECT_EQ(request_path("mfeproxy://proxy/a%2Fb/c"), "/a%2Fb/c");
}

}  // namespace
}  // namespace deskhost::mfe_proxy
