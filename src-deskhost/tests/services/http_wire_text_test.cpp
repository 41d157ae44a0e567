/*
 * Checks the text conversions used for HTTP: base64 encoding, header bytes to UTF-8 text and back,
 * the token test, and the reader that builds a response head line by line. Base64 is held against
 * fixed vectors and libsodium, the rest against literals. The reader keeps state between calls:
 * take_line answers false until the blank line that closes a block, and head() then shows that
 * block.
 */
#include <string>

#include <gtest/gtest.h>
#include <sodium.h>

#include "services/http/base64_text.hpp"
#include "services/http/header_text.hpp"
#include "services/http/response_head.hpp"

namespace deskhost {
namespace {

TEST(Base64Text, MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64_encode(plain), encoded) << plain;
    }
    // Every byte value, at every alignment, agrees with libsodium's encoder.
    std::string all;
    // 7 is odd, so b * 7 visits each byte value once per 256 steps; as 256 % 3 is 1, the three
    // full rounds put each value at a different position in base64's three-byte group.
    for (int b = 0; b < 256 * 3 + 2; ++b) {
        all.push_back(static_cast<char>(b * 7));
    }
    // Lengths 768, 769 and 770 leave 0, 1 and 2 bytes over, covering each padding case.
    for (std::size_t size : {all.size() - 2, all.size() - 1, all.size()}) {
        const std::string_view part(all.data(), size);
        std::string reference(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(reference.data(), reference.size(), reinterpret_cast<const unsigned char*>(part.data()), size,
                          sodium_base64_VARIANT_ORIGINAL);
        // The encoded length counts libsodium's terminating NUL, which base64_encode's result does
        // not carry.
        reference.pop_back();
        EXPECT_EQ(base64_encode(part), reference) << size;
    }
}

TEST(HeaderText, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string text = header_bytes_to_text(all);
    auto back = header_text_to_bytes(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
    EXPECT_EQ(header_bytes_to_text("caf\xE9"), "caf\xC3\xA9");  // Latin-1 é as the page sees it
    // The first two are code points above U+00FF, which no single byte can hold; the last two are
    // broken UTF-8, a lone lead byte and a lone continuation byte.
    for (const char* beyond : {"\xE2\x98\x95", "\xC4\x80", "\xC3", "\x80"}) {
        EXPECT_FALSE(header_text_to_bytes(beyond)) << beyond;
    }
}

TEST(HeaderText, RecognisesTokens) {
    for (const char* token : {"GET", "X-Custom_1", "a!#$%&'*+-.^_`|~z"}) {
        EXPECT_TRUE(is_http_token(token)) << token;
    }
    for (const char* not_token : {"", "GE T", "X:Y", "a\r\n", "caf\xC3\xA9", "(x)"}) {
        EXPECT_FALSE(is_http_token(not_token)) << not_token;
    }
}

TEST(ResponseHeadReader, ReadsBlocksAsLibcurlDeliversThem) {
    response_head_reader reader;
    for (const char* line : {"HTTP/1.1 100 Continue\r\n"}) {
        EXPECT_FALSE(reader.take_line(line));
    }
    EXPECT_TRUE(reader.take_line("\r\n"));
    EXPECT_EQ(reader.head().status, 100);
    reader.reset();
    for (const char* line : {"HTTP/1.1 404 Not Found Here\r\n", "Content-Type: text/plain\r\n", "X-Folded: first\r\n",
                             "\t second\r\n", "Set-Cookie: a=1\r\n", "Set-Cookie: b=2\r\n", "garbage without colon\r\n",
                             "X-Spaces:   padded value  \r\n"}) {
        EXPECT_FALSE(reader.take_line(line)) << line;
    }
    EXPECT_TRUE(reader.take_line("\r\n"));
    const response_head& head = reader.head();
    EXPECT_EQ(head.status, 404);
    EXPECT_EQ(head.status_text, "Not Found Here");
    EXPECT_EQ(head.header("content-type"), "text/plain");
    // A line starting with a tab continues the one before it, joined by a single space.
    EXPECT_EQ(head.header("x-folded"), "first second");
    EXPECT_EQ(head.header("X-SPACES"), "padded value");
    EXPECT_EQ(head.header("set-cookie"), "a=1");
    EXPECT_EQ(head.headers.size(), 5u);  // both cookies kept, the garbage line dropped

    // No reset() here: a status line after a finished block starts a fresh head, so the five
    // headers are gone.
    reader.take_line("HTTP/2 204\r\n");
    EXPECT_EQ(reader.head().status, 204);
    EXPECT_EQ(reader.head().status_text, "");
    EXPECT_TRUE(reader.head().headers.empty());
}

}  // namespace
}  // namespace deskhost
