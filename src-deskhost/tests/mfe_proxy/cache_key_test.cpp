#include "mfe_proxy/cache_key.hpp"

#include <gtest/gtest.h>

namespace deskhost::mfe_proxy {
namespace {

TEST(CacheKey, IsFnv1a64InSixteenLowerCaseDigits) {
    EXPECT_EQ(cache_key(""), "cbf29ce484222325");
    EXPECT_EQ(cache_key("abc"), "e71fa2190541574b");
    EXPECT_EQ(cache_key("k9000"), "00a93efcb6745273");  // leading zeros kept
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
