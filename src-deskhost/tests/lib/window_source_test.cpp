/*
 * Checks which address the main window loads for a build kind, a setting that may be null, an
 * embedded origin and a start page. One test walks a table of inputs, the other fixes the path for
 * a page other than index.html.
 */
#include "lib/window_source.hpp"

#include <gtest/gtest.h>

namespace deskhost {
namespace {

TEST(WindowSource, DevelopmentServerOnlyInDevelopmentBuildsAndOnlyWhenAsked) {
    struct row {
        build_kind kind;
        // Null and the empty string are separate cases, and both expect the embedded origin.
        const char* setting;
        const char* origin;
        const char* url;
    };
    const row rows[] = {
        {build_kind::development, nullptr, "app://localhost", "app://localhost/"},
        {build_kind::development, "1", "http://localhost:3100", "http://localhost:3100/"},
        {build_kind::development, "0", "app://localhost", "app://localhost/"},
        {build_kind::development, "", "app://localhost", "app://localhost/"},
        {build_kind::development, "yes", "app://localhost", "app://localhost/"},
        // A release build never leaves its embedded files.
        {build_kind::release, "1", "app://localhost", "app://localhost/"},
        {build_kind::release, nullptr, "app://localhost", "app://localhost/"},
    };
    for (const row& r : rows) {
        const window_source source = main_window_source(r.kind, r.setting, "app://localhost", "index.html");
        // A std::string cannot be built from a null pointer, so the null rows get a printable
        // label for failure messages.
        const std::string setting = r.setting == nullptr ? "(unset)" : r.setting;
        EXPECT_EQ(source.origin, r.origin) << setting;
        EXPECT_EQ(source.url, r.url) << setting;
    }
}

TEST(WindowSource, OtherStartPagesKeepTheirPathOnTheDevelopmentServer) {
    EXPECT_EQ(main_window_source(build_kind::development, "1", "app://localhost", "setup.html").url,
              "http://localhost:3100/setup.html");
}

}  // namespace
}  // namespace deskhost
