#include "lib/host_config.hpp"

#include <gtest/gtest.h>

#include "framework/csp.hpp"
#include "lib/startup.hpp"

namespace deskhost {
namespace {

TEST(HostConfig, IdentityAndWindow) {
    const host_config config = make_host_config();
    EXPECT_EQ(config.identity.identifier, "com.brisko.shop.pdv");
    EXPECT_EQ(config.identity.product_name, "TORVANIS PDV");
    EXPECT_EQ(config.window.label, "main");
    EXPECT_EQ(config.window.title, "TORVANIS PDV");
    EXPECT_EQ(std::make_pair(config.window.width, config.window.height), std::make_pair(1280, 800));
    EXPECT_EQ(std::make_pair(config.window.min_width, config.window.min_height), std::make_pair(960, 600));
    EXPECT_EQ(config.deep_link_schemes, std::vector<std::string>{"brisko"});
    EXPECT_EQ(config.allowed_domains.size(), 4U);
}

TEST(HostConfig, PolicyDirectivesInOrder) {
    // The suites run in development builds.
    EXPECT_EQ(render_csp(make_host_config().csp, {}),
              "connect-src 'self' https: ipc: http://ipc.localhost mfeproxy: ws://localhost:3100 "
              "ws://127.0.0.1:3100; default-src 'self'; font-src 'self' https: data:; img-src 'self' https: "
              "data: blob:; script-src 'self' mfeproxy:; style-src 'self'; worker-src 'self' blob:");
}

TEST(HostConfig, OnlyDevelopmentBuildsReachTheDevelopmentServer) {
    struct row {
        build_kind kind;
        const char* policy;
    };
    const row rows[] = {
        {build_kind::development,
         "connect-src 'self' https: ipc: http://ipc.localhost mfeproxy: ws://localhost:3100 ws://127.0.0.1:3100; "
         "default-src 'self'; font-src 'self' https: data:; img-src 'self' https: data: blob:; script-src 'self' "
         "mfeproxy:; style-src 'self'; worker-src 'self' blob:"},
        {build_kind::release,
         "connect-src 'self' https: ipc: http://ipc.localhost mfeproxy:; default-src 'self'; font-src 'self' https: "
         "data:; img-src 'self' https: data: blob:; script-src 'self' mfeproxy:; style-src 'self'; worker-src 'self' "
         "blob:"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(render_csp(station_csp(r.kind), {}), r.policy);
    }
}

TEST(HostConfig, MainWindowGrants) {
    const grant_table& grants = make_host_config().grants;
    struct row {
        const char* command;
        bool allowed;
    };
    const row rows[] = {
        {"host_name", true},
        {"webview_log", true},
        {"read_distribution", true},
        {"plugin:sql|load", true},
        {"plugin:sql|select", true},
        {"plugin:http|fetch_read_body", true},
        {"plugin:deep-link|get_current", true},
        {"plugin:event|listen", true},
        {"plugin:vaultsnap|save_store_record", true},
        {"plugin:path|resolve_directory", true},
        {"plugin:window|set_title", true},
        {"plugin:window|minimize", true},
        // not granted: the vault's procedures and secrets, moving and resizing the window
        {"plugin:vaultsnap|execute_procedure", false},
        {"plugin:vaultsnap|save_secret", false},
        {"plugin:window|set_size", false},
        {"plugin:window|set_position", false},
        {"plugin:window|set_fullscreen", false},
        {"plugin:shell|open", false},
        {"plugin:sql|LOAD", false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(grants.allows("main", r.command), r.allowed) << r.command;
    }
    EXPECT_FALSE(grants.allows("popup", "plugin:sql|load"));
    EXPECT_TRUE(grants.allows("popup", "host_name"));
}

TEST(HostConfig, DomainList) {
    EXPECT_EQ(parse_domain_list(" Brisko.localhost ;;varnoq.localhost;"),
              (std::vector<std::string>{"brisko.localhost", "varnoq.localhost"}));
    EXPECT_TRUE(parse_domain_list("").empty());
}

TEST(Startup, LaunchArguments) {
    char program[] = "shell-deskhost";
    char automation[] = "--automation";
    char link[] = "brisko://pair?qr=x";
    char* argv[] = {program, automation, link};
    const auto dev = parse_launch(argv, true);
    EXPECT_TRUE(dev.automation);
    EXPECT_EQ(dev.args, std::vector<std::string>{"brisko://pair?qr=x"});
    // A build without automation treats the flag as an ordinary argument.
    const auto release = parse_launch(argv, false);
    EXPECT_FALSE(release.automation);
    EXPECT_EQ(release.args, (std::vector<std::string>{"--automation", "brisko://pair?qr=x"}));
}

TEST(Startup, ContextIsBuiltOnALargeStack) {
    const unsigned char no_bytes[1] = {0};
    const embedded_asset index{"/index.html", "text/html", no_bytes, 0, 0};
    auto context = build_context_on_large_stack(make_host_config(), std::span<const embedded_asset>(&index, 1));
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->identifier, "com.brisko.shop.pdv");
    EXPECT_NE(context->assets.resolve("/any/route"), nullptr);
}

}  // namespace
}  // namespace deskhost
