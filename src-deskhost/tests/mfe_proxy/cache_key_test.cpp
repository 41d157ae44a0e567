#include "mfe_proxy/cache_key.hpp"

#include <gtest/gtest.h>

namespace deskhost::mfe_proxy {
namespace {

TEST(CacheKey, IsFnv1a64InSixteenLowerCaseDigits) {
    EXPECT_EQ(cache_key(""), "cbf29ce484222325");
    EXPECT_EQ(cache_key("abc"), "e71fa2190541574b");
    EXPECT_EQ(cache_key("k9000"), "00a93efcb6745273");  // leading zeros kept
    // Bytes above 0x7F count as unsigned: "é" and a URL holding it, in UTF-8,
    // and a lone 0xFF (values computed with an independent implementation).
    EXPECT_EQ(cache_key("\xc3\xa9"), "0ac21707b7181e01");
    EXPECT_EQ(cache_key("https://a.brisko.localhost/caf\xc3\xa9.js"), "755716c4ce7829ca");
    EXPECT_EQ(cache_key("\xff"), "af64724c8602eb6e");
    EXPECT_EQ(fnv1a64("a\xc3\xa7\xc3\xa3o"), 0x74b2e70b31a1c349ULL);
    for (const char* input : {"a", "https://a.brisko.localhost/x.js", "\xff", "0"}) {
        const std::string key = cache_key(input);
        EXPECT_EQ(key.size(), 16U);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST(CacheKey, DiffersForUrlsThatDifferOnlyInTheQuery) {
    EXPECT_NE(cache_key("https://a.brisko.localhost/x.js?v=1"), cache_key("https://a.brisko.localhost/x.js?v=2"));
    EXPECT_EQ(cache_key("https://a.brisko.localhost/x.js?v=1"), cache_key("https://a.brisko.localhost/x.js?v=1"));
}

}  // namespace
}  // namespace deskhost::mfe_proxy
