#include "services/http/body_address.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace deskhost {
namespace {

const std::string token = "0123456789abcdef0123456789abcdef";

TEST(BodyAddress, RoundTripsAndRefusesEverythingElse) {
    const std::string url = body_url(42, token);
    EXPECT_EQ(url, "ipc://localhost/http-body/42/" + token);
    const auto parsed = parse_body_url(url);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->rid, 42U);
    EXPECT_EQ(parsed->token, token);

    const std::string refused[] = {
        "ipc://localhost/http-body/42/" + token + "?x",                    // a query
        "ipc://localhost/http-body/42/" + token + "#f",                    // a fragment
        "ipc://localhost/http-body/42/" + token + "/",                     // more path
        "ipc://other/http-body/42/" + token,                               // another host
        "mfeproxy://localhost/http-body/42/" + token,                      // another scheme
        "ipc://localhost/http-body/042/" + token,                          // a leading zero
        "ipc://localhost/http-body/0/" + token,                            // no request is 0
        "ipc://localhost/http-body/-1/" + token,                           // a sign
        "ipc://localhost/http-body/99999999999999999999/" + token,         // beyond 64 bits
        "ipc://localhost/http-body//" + token,                             // no id
        "ipc://localhost/http-body/42/" + token.substr(1),                 // a short token
        "ipc://localhost/http-body/42/0123456789ABCDEF0123456789ABCDEF",   // upper case
        "ipc://localhost/http-body/42/%30123456789abcdef0123456789abcde",  // escaped
        "ipc://localhost/http-body/42",
    };
    for (const std::string& uri : refused) {
        EXPECT_FALSE(parse_body_url(uri)) << uri;
    }
}

TEST(BodyAddress, TokensAreFreshAndCompareExactly) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        auto fresh = new_body_token();
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(parse_body_url(body_url(1, *fresh))) << *fresh;
        seen.insert(*fresh);
    }
    EXPECT_EQ(seen.size(), 100U);
    EXPECT_TRUE(same_body_token(token, token));
    EXPECT_FALSE(same_body_token(token, "1" + token.substr(1)));
    EXPECT_FALSE(same_body_token(token, token.substr(0, 31)));
    EXPECT_FALSE(same_body_token("", token));
}

}  // namespace
}  // namespace deskhost
