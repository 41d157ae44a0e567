#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/deep_link/deep_link_args.hpp"
#include "services/deep_link/deep_link_service.hpp"

namespace deskhost {
namespace {

TEST(DeepLinkArgs, ExactlyOneUrlOfAConfiguredScheme) {
    const std::vector<std::string> schemes{"brisko"};
    struct row {
        std::vector<std::string> args;
        const char* link;  // null: none
    };
    const row rows[] = {
        {{"brisko://pair?qr=eyJ9"}, "brisko://pair?qr=eyJ9"},
        {{"BRISKO://pair"}, "BRISKO://pair"},  // schemes compare without case; the text is kept
        {{"brisko:pair"}, "brisko:pair"},
        {{}, nullptr},
        {{"brisko://a", "brisko://b"}, nullptr},
        {{"https://brisko.localhost/pair"}, nullptr},
        {{"briskox://pair"}, nullptr},
        {{"/home/op/brisko://pair"}, nullptr},
        {{"brisko"}, nullptr},
        {{"://pair"}, nullptr},
        {{"1brisko://pair"}, nullptr},
        {{"brisko://pair with space"}, nullptr},
        {{"brisko://pair\nnext"}, nullptr},
        {{""}, nullptr},
    };
    for (const row& r : rows) {
        const auto link = deep_link_from_args(r.args, schemes);
        if (r.link == nullptr) {
            EXPECT_FALSE(link.has_value()) << (r.args.empty() ? "(none)" : r.args.front());
        } else {
            ASSERT_TRUE(link.has_value()) << r.link;
            EXPECT_EQ(*link, r.link);
        }
    }
}

TEST(DeepLinkService, StartLinkAndSecondLaunches) {
    event_hub events;
    std::vector<nlohmann::json> emitted;
    events.set_delivery([&emitted](const std::string&, const std::string& event, const nlohmann::json& payload,
                                   const std::set<std::int64_t>&) {
        EXPECT_EQ(event, "deep-link://new-url");
        emitted.push_back(payload);
    });
    events.listen("main", "deep-link://new-url", 1);

    deep_link_service service({"brisko"}, events);
    service.set_start_args({});
    EXPECT_FALSE(service.current().has_value());
    service.set_start_args({"brisko://pair?qr=start"});
    EXPECT_EQ(service.current().value(), std::vector<std::string>{"brisko://pair?qr=start"});

    service.handle_second_launch({"brisko://a", "brisko://b"});
    service.handle_second_launch({"https://x"});
    service.handle_second_launch({});
    EXPECT_TRUE(emitted.empty());

    service.handle_second_launch({"brisko://pair?qr=x"});
    ASSERT_EQ(emitted.size(), 1U);
    EXPECT_EQ(emitted[0], nlohmann::json::array({"brisko://pair?qr=x"}));
    EXPECT_EQ(service.current().value(), std::vector<std::string>{"brisko://pair?qr=x"});
}

}  // namespace
}  // namespace deskhost
