#include "net/net_session.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "net/checked_target.hpp"
#include "support/https_test_server.hpp"

namespace deskhost::net {
namespace {

using testing::https_test_server;
using testing::test_certificates;

struct transfer_result {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string error;
};

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One GET through the checked path every caller of the network layer uses.
transfer_result get(const net_session& session, const std::string& text) {
    auto target = parse_url(text);
    EXPECT_TRUE(target.has_value()) << text;
    auto easy = session.new_easy();
    EXPECT_TRUE(easy.has_value());
    auto bound = bind_checked_target(easy->get(), *target);
    EXPECT_TRUE(bound.has_value()) << (bound ? "" : bound.error().message);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy->get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy->get(), CURLOPT_WRITEFUNCTION, discard);
    transfer_result out;
    out.code = curl_easy_perform(easy->get());
    curl_easy_getinfo(easy->get(), CURLINFO_RESPONSE_CODE, &out.status);
    out.error = error;
    return out;
}

std::shared_ptr<const net_session> make_session(tls_settings settings) {
    auto session = net_session::create(settings);
    EXPECT_TRUE(session.has_value()) << (session ? "" : session.error().message);
    return *session;
}

TEST(NetSession, TrustsTheExtraCaBesideTheSystemStore) {
    https_test_server server;
    auto session = make_session({test_certificates().ca_file, std::nullopt});
    EXPECT_TRUE(session->trusts_extra_ca());
    const transfer_result ok = get(*session, server.url("a.brisko.localhost", "/status/204"));
    EXPECT_EQ(ok.code, CURLE_OK) << ok.error;
    EXPECT_EQ(ok.status, 204);
}

TEST(NetSession, AddsTheExtraCaToTheSystemBundleInsteadOfReplacingIt) {
    // With the rogue CA standing in for the system bundle, both servers must
    // verify: one through the "system" store, one through the extra CA.
    https_test_server trusted;
    https_test_server rogue({{}, true});
    auto session = make_session({test_certificates().ca_file, test_certificates().rogue_ca_file});
    EXPECT_EQ(get(*session, trusted.url("a.brisko.localhost", "/status/200")).status, 200);
    EXPECT_EQ(get(*session, rogue.url("a.brisko.localhost", "/status/200")).status, 200);
}

TEST(NetSession, ReadsTheSystemBundleWhenTheFirstTransferNeedsIt) {
    // The bundle does not exist yet when the session is made: a session that
    // read it at creation would trust nothing but the extra CA.
    const std::filesystem::path bundle = std::filesystem::path(DESKHOST_TEST_BINARY_DIR) / "later-system-bundle.pem";
    std::filesystem::remove(bundle);
    auto session = make_session({test_certificates().ca_file, bundle});
    std::filesystem::copy_file(test_certificates().rogue_ca_file, bundle);
    https_test_server rogue({{}, true});
    EXPECT_EQ(get(*session, rogue.url("a.brisko.localhost", "/status/200")).status, 200);
    EXPECT_GE(session->trusted_certificate_count(), 2U);
    std::filesystem::remove(bundle);
}

TEST(NetSession, ASystemBundleThatCannotBeUsedFailsTheRequestNotTheHost) {
    // Without an extra CA the system bundle is all the trust there is: when it
    // cannot be read, or holds nothing usable, the request that needed it
    // gets the error, and a later request tries again.
    const std::filesystem::path bundle = std::filesystem::path(DESKHOST_TEST_BINARY_DIR) / "unusable-system-bundle.pem";
    std::filesystem::remove(bundle);
    auto session = make_session({std::nullopt, bundle});
    auto missing = session->new_easy();
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "cannot read system CA bundle " + bundle.string());

    std::ofstream(bundle) << "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n";
    auto unusable = session->new_easy();
    ASSERT_FALSE(unusable.has_value());
    EXPECT_EQ(unusable.error().message, "system CA bundle " + bundle.string() + " holds no usable certificate");
    EXPECT_EQ(session->trusted_certificate_count(), 0U);

    std::filesystem::remove(bundle);
    std::filesystem::copy_file(test_certificates().ca_file, bundle);
    https_test_server server;
    EXPECT_EQ(get(*session, server.url("a.brisko.localhost", "/status/200")).status, 200);
    EXPECT_EQ(session->trusted_certificate_count(), 1U);
    std::filesystem::remove(bundle);
}

TEST(NetSession, VerificationStaysOn) {
    https_test_server server;
    https_test_server rogue({{}, true});
    auto with_extra = make_session({test_certificates().ca_file, std::nullopt});
    auto system_only = make_session({});
    struct refusal {
        const net_session* session;
        std::string url;
        const char* why;
    };
    const refusal cases[] = {
        {system_only.get(), server.url("a.brisko.localhost", "/status/200"), "unknown CA"},
        {with_extra.get(), rogue.url("a.brisko.localhost", "/status/200"), "certificate of another CA"},
        {with_extra.get(), server.url("a.b.brisko.localhost", "/status/200"), "name not in the certificate"},
    };
    for (const refusal& c : cases) {
        const transfer_result r = get(*c.session, c.url);
        EXPECT_EQ(r.code, CURLE_PEER_FAILED_VERIFICATION) << c.why << ": " << r.error;
    }
}

TEST(NetSession, SpeaksOnlyHttps) {
    auto session = make_session({test_certificates().ca_file, std::nullopt});
    const transfer_result r = get(*session, "http://a.brisko.localhost:1/");
    EXPECT_EQ(r.code, CURLE_UNSUPPORTED_PROTOCOL) << r.error;
}

TEST(NetSession, RefusesAnUnusableExtraCaFile) {
    const std::filesystem::path empty = std::filesystem::path(DESKHOST_TEST_BINARY_DIR) / "not-a-ca.pem";
    std::ofstream(empty) << "no certificate here\n";
    const auto missing = net_session::create({std::filesystem::path("/nonexistent/ca.pem"), std::nullopt});
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "cannot read extra CA file /nonexistent/ca.pem");
    const auto no_certificate = net_session::create({empty, std::nullopt});
    ASSERT_FALSE(no_certificate.has_value());
    EXPECT_NE(no_certificate.error().message.find("holds no PEM certificate"), std::string::npos);
}

TEST(CheckedTarget, RefusesWhenCurlWouldReadAnotherHost) {
    // A URL whose checked host and text disagree stands for any difference
    // between the WHATWG parser and libcurl's: the transfer must not start.
    auto target = parse_url("https://a.brisko.localhost/x.js");
    ASSERT_TRUE(target.has_value());
    target->href = "https://evil.localhost/x.js";
    curl_easy_handle easy(curl_easy_init());
    const auto bound = bind_checked_target(easy.get(), *target);
    ASSERT_FALSE(bound.has_value());
    EXPECT_EQ(bound.error().category, error_category::not_allowed);

    target = parse_url("https://a.brisko.localhost/x.js");
    target->port = 8443;
    EXPECT_FALSE(bind_checked_target(easy.get(), *target).has_value());
}

TEST(CheckedTarget, AcceptsNormalisedUrls) {
    const char* inputs[] = {"https://A.Brisko.localhost:443/a/../b.js?x=1#f", "https://[::1]:8443/x",
                            "https://0x7f.1/x", "https://xn--53h.brisko.localhost/%7Bx%7D"};
    for (const char* input : inputs) {
        auto target = parse_url(input);
        ASSERT_TRUE(target.has_value()) << input;
        curl_easy_handle easy(curl_easy_init());
        const auto bound = bind_checked_target(easy.get(), *target);
        EXPECT_TRUE(bound.has_value()) << input << ": " << (bound ? "" : bound.error().message);
    }
}

}  // namespace
}  // namespace deskhost::net
