#include "net/whatwg_url.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace deskhost::net {
namespace {

// Differential test against Node's `URL` (a WHATWG implementation). The
// reference is committed: data/url_expected.json, written from
// data/url_corpus.json by data/make_url_expected.mjs.
nlohmann::json load_data(const char* name) {
    std::ifstream in(std::string(DESKHOST_REPO_ROOT) + "/src-deskhost/tests/net/data/" + name);
    return nlohmann::json::parse(in);
}

nlohmann::json load_reference() {
    return load_data("url_expected.json");
}

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Where Node's URL (Ada 2.9) leaves out a check the standard asks for. The
// standard sets CheckBidi=true: a label that starts left-to-right may not hold
// an Arabic letter (RFC 5893 rule 5). ICU, WebKit and Chromium refuse it.
bool is_known_reference_deviation(const std::string& input) {
    return input == "https://a\xd8\xa7.com";  // a, U+0627
}

TEST(WhatwgUrl, MatchesNodeUrlOnTheCorpus) {
    const nlohmann::json reference = load_reference();
    ASSERT_GT(reference.at("cases").size(), 150U);
    for (const nlohmann::json& expected : reference.at("cases")) {
        const std::string input = expected.at("input").get<std::string>();
        SCOPED_TRACE("input: \"" + printable(input) + "\"");
        const result<url> parsed = parse_url(input);
        if (is_known_reference_deviation(input)) {
            EXPECT_FALSE(parsed.has_value()) << "bidi rule not applied";
            continue;
        }
        if (expected.value("failure", false)) {
            EXPECT_FALSE(parsed.has_value()) << "parsed as " << (parsed ? parsed->href : "");
            continue;
        }
        if (!parsed) {
            ADD_FAILURE() << parsed.error().message;
            continue;
        }
        EXPECT_EQ(parsed->href, expected.at("href").get<std::string>());
        EXPECT_EQ(parsed->scheme + ":", expected.at("protocol").get<std::string>());
        EXPECT_EQ(parsed->username, expected.at("username").get<std::string>());
        EXPECT_EQ(parsed->password, expected.at("password").get<std::string>());
        EXPECT_EQ(std::string(parsed->hostname()), expected.at("hostname").get<std::string>());
        EXPECT_EQ(parsed->port ? std::to_string(*parsed->port) : "", expected.at("port").get<std::string>());
        EXPECT_EQ(parsed->path, expected.at("pathname").get<std::string>());
        EXPECT_EQ(parsed->query && !parsed->query->empty() ? "?" + *parsed->query : "",
                  expected.at("search").get<std::string>());
        EXPECT_EQ(parsed->fragment && !parsed->fragment->empty() ? "#" + *parsed->fragment : "",
                  expected.at("hash").get<std::string>());
    }
}

// An input added to the corpus without running make_url_expected.mjs again
// would otherwise never be checked.
TEST(WhatwgUrl, TheReferenceCoversExactlyTheCorpus) {
    const nlohmann::json reference = load_reference();
    nlohmann::json reference_inputs = nlohmann::json::array();
    for (const nlohmann::json& expected : reference.at("cases")) {
        reference_inputs.push_back(expected.at("input"));
    }
    EXPECT_EQ(reference_inputs, load_data("url_corpus.json"))
        << "url_expected.json is out of date: run node src-deskhost/tests/net/data/make_url_expected.mjs";
}

// The fetch uses the serialised form, so reading it back must change nothing.
TEST(WhatwgUrl, SerialisationReadsBackUnchanged) {
    // Held in a variable: a range-for over a member of a temporary would walk
    // a destroyed value (and so, quietly, nothing).
    const nlohmann::json reference = load_reference();
    std::size_t read_back = 0;
    for (const nlohmann::json& expected : reference.at("cases")) {
        const result<url> parsed = parse_url(expected.at("input").get<std::string>());
        if (!parsed) {
            continue;
        }
        ++read_back;
        const result<url> again = parse_url(parsed->href);
        ASSERT_TRUE(again.has_value()) << parsed->href;
        EXPECT_EQ(again->href, parsed->href);
    }
    EXPECT_GT(read_back, 100U) << "the corpus was not walked";
}

TEST(WhatwgUrl, ReportsWhyParsingFailed) {
    struct failure_case {
        std::string input;
        std::string message;
    };
    const failure_case cases[] = {
        {"just-a-word", "relative URL without a base"},
        {"/path/only", "relative URL without a base"},
        {"https://", "empty host"},
        {"https://example.com:70000/", "invalid port number"},
        {"https://example.com:8a/", "invalid port number"},
        {"https://[::1/", "invalid IPv6 address"},
        {"https://256.1.1.1/", "invalid IPv4 address"},
        {"https://a\xe2\x80\x8d"
         "b.com/",
         "invalid international domain name"},
        {"https://a<b.com/", "invalid domain character"},
        {"https://a.com/\xff", "URL is not valid UTF-8: invalid utf-8 sequence of 1 bytes from index 14"},
    };
    for (const failure_case& c : cases) {
        const result<url> parsed = parse_url(c.input);
        ASSERT_FALSE(parsed.has_value()) << c.input;
        EXPECT_EQ(parsed.error().message, c.message) << c.input;
        EXPECT_EQ(parsed.error().category, error_category::invalid_argument);
    }
}

TEST(WhatwgUrl, ClassifiesHosts) {
    struct host_case {
        std::string input;
        host_type type;
        std::string text;
    };
    const host_case cases[] = {
        {"https://Example.COM/", host_type::domain, "example.com"},
        {"https://0x7f.1/", host_type::ipv4, "127.0.0.1"},
        {"https://[::ffff:7f00:1]/", host_type::ipv6, "[::ffff:7f00:1]"},
        {"foo://Host/", host_type::opaque, "Host"},
        {"file:///x", host_type::empty, ""},
    };
    for (const host_case& c : cases) {
        const result<url> parsed = parse_url(c.input);
        ASSERT_TRUE(parsed.has_value()) << c.input;
        ASSERT_TRUE(parsed->host.has_value()) << c.input;
        EXPECT_EQ(parsed->host->type, c.type) << c.input;
        EXPECT_EQ(parsed->host->text, c.text) << c.input;
    }
}

}  // namespace
}  // namespace deskhost::net
