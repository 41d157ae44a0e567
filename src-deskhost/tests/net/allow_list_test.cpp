#include "net/allow_list.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace deskhost::net {
namespace {

const std::vector<std::string> base_domains = {"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost",
                                               "quelso.localhost"};

allow_list make_list() {
    auto list = allow_list::create(base_domains);
    EXPECT_TRUE(list.has_value());
    return *list;
}

// Attempts to reach a host outside the list, and look-alikes that must still
// pass. A URL that does not parse is refused before the rule runs.
TEST(AllowList, DecidesOnTheParsedHostAndScheme) {
    struct decision {
        std::string input;
        bool allowed;
    };
    const decision cases[] = {
        // The rule itself.
        {"https://brisko.localhost/remoteEntry.js", true},
        {"https://a.brisko.localhost/x.js", true},
        {"https://a.b.quelso.localhost:8443/x.js", true},
        {"https://brisko-cdn.localhost:443/x.js", true},
        {"https://abrisko.localhost/", false},
        {"https://brisko.localhost.evil.localhost/", false},
        {"https://localhost/", false},
        {"https://evil.localhost/.brisko.localhost", false},
        // Scheme.
        {"http://a.brisko.localhost/x.js", false},
        {"wss://a.brisko.localhost/", false},
        {"ftp://a.brisko.localhost/", false},
        {"HTTPS://A.BRISKO.LOCALHOST/X.js", true},
        {"https:a.brisko.localhost/x.js", true},
        // Userinfo and delimiters.
        {"https://brisko.localhost@evil.localhost/", false},
        {"https://brisko.localhost:443@evil.localhost/", false},
        {"https://evil.localhost@brisko.localhost/", true},
        {"https://evil.localhost\\@brisko.localhost/", false},
        {"https://brisko.localhost\\@evil.localhost/", true},
        {"https://evil.localhost#@brisko.localhost/", false},
        {"https://evil.localhost?@brisko.localhost/", false},
        {"https://evil.localhost/@brisko.localhost/", false},
        {"https://evil.localhost%2f@brisko.localhost/", true},
        {"https://brisko.localhost%2f@evil.localhost/", false},
        // Trailing and doubled dots.
        {"https://a.brisko.localhost./", false},
        {"https://brisko.localhost./", false},
        {"https://brisko.localhost../", false},
        {"https://a..brisko.localhost/", true},
        {"https://.brisko.localhost/", true},
        // Percent escapes, tabs and newlines, resolved before the rule.
        {"https://%62risko.localhost/", true},
        {"https://brisko%2elocalhost/", true},
        {"https://evil%2elocalhost/", false},
        {"https://bri\tsko.local\nhost/", true},
        {"https://evil.localhost%00.brisko.localhost/", false},
        // IDNA.
        {"https://\xef\xbc\xa2\xef\xbc\xb2\xef\xbc\xa9\xef\xbc\xb3\xef\xbc\xab\xef\xbc\xaf.localhost/", true},
        {"https://brisko\xe3\x80\x82localhost/", true},
        {"https://a.brisko.localhost\xe3\x80\x82/", false},
        {"https://br\xc3\xadsko.localhost/", false},
        {"https://xn--brsko-3ta.localhost/", false},
        {"https://a.brisko\xe2\x80\x8d.localhost/", false},
        // IP addresses never match, whatever their notation.
        {"https://127.0.0.1/", false},
        {"https://0x7f.1/", false},
        {"https://2130706433/", false},
        {"https://0177.0.0.1/", false},
        {"https://[::1]/", false},
        {"https://[::ffff:127.0.0.1]/", false},
        {"https://brisko.localhost.1/", false},
    };
    const allow_list list = make_list();
    for (const decision& c : cases) {
        const result<url> parsed = parse_url(c.input);
        const bool allowed = parsed.has_value() && list.allows(*parsed);
        EXPECT_EQ(allowed, c.allowed) << c.input << " -> " << (parsed ? parsed->href : parsed.error().message);
    }
}

TEST(AllowList, QuotesItsPatterns) {
    EXPECT_EQ(make_list().patterns(),
              "*.brisko.localhost, *.varnoq.localhost, *.brisko-cdn.localhost, *.quelso.localhost");
}

TEST(AllowList, RefusesBaseDomainsThatCouldNotMatchAsWritten) {
    const std::string refused[] = {
        "",      ".brisko.localhost", "brisko.localhost.", "a..b",      "Brisko.com", "127.0.0.1",
        "[::1]", "br\xc3\xad.com",    "a b.com",           "evil.com/x"};
    for (const std::string& domain : refused) {
        const auto list = allow_list::create({domain});
        ASSERT_FALSE(list.has_value()) << domain;
        EXPECT_NE(list.error().message.find("allow-list base domain"), std::string::npos);
    }
}

TEST(AllowList, HostRuleNeedsTheDotBeforeTheDomain) {
    const std::vector<std::string> domains = {"example.com"};
    EXPECT_TRUE(host_within_domains("example.com", domains));
    EXPECT_TRUE(host_within_domains("a.example.com", domains));
    EXPECT_FALSE(host_within_domains("badexample.com", domains));
    EXPECT_FALSE(host_within_domains("example.com.", domains));
    EXPECT_FALSE(host_within_domains("", domains));
    EXPECT_FALSE(host_within_domains(".", domains));
}

}  // namespace
}  // namespace deskhost::net
