#include "framework/refused_navigation.hpp"

#include <string>

#include <gtest/gtest.h>

namespace deskhost {
namespace {

struct refused_case {
    std::string target;
    std::string line;
};

TEST(RefusedNavigation, NamesOnlyTheTargetsOrigin) {
    const refused_case cases[] = {
        {"https://example.invalid/", "[navigation] refused https://example.invalid\n"},
        {"https://user:secret@shop.example:8443/pay?token=abc#top", "[navigation] refused https://shop.example:8443\n"},
        {"http://host?code=1", "[navigation] refused http://host\n"},
        {"javascript:alert(document.cookie)", "[navigation] refused javascript:\n"},
        {"data:text/html,<p>x</p>", "[navigation] refused data:\n"},
        {"no scheme at all", "[navigation] refused \n"},
        {"https://evil\n[webview:info] forged/", "[navigation] refused https://evil\\n[webview:info] forged\n"},
    };
    for (const auto& [target, line] : cases) {
        EXPECT_EQ(refused_navigation_line(target), line) << target;
    }
}

}  // namespace
}  // namespace deskhost
