#include "framework/event_hub.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace deskhost {
namespace {

struct delivered {
    std::string window;
    std::string event;
    nlohmann::json payload;
    std::set<std::int64_t> handlers;
};

TEST(EventHub, DeliversToWindowsWithListenersOnly) {
    event_hub hub;
    std::vector<delivered> out;
    hub.set_delivery(
        [&out](const std::string& w, const std::string& e, const nlohmann::json& p, const std::set<std::int64_t>& h) {
            out.push_back({w, e, p, h});
        });
    hub.listen("main", "deep-link://new-url", 1);
    hub.listen("main", "deep-link://new-url", 2);
    hub.listen("other", "something-else", 3);

    EXPECT_EQ(hub.emit("deep-link://new-url", nlohmann::json::array({"brisko://x"})), 1U);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].window, "main");
    EXPECT_EQ(out[0].payload, nlohmann::json::array({"brisko://x"}));
    EXPECT_EQ(out[0].handlers, (std::set<std::int64_t>{1, 2}));

    hub.unlisten("main", "deep-link://new-url", 1);
    hub.unlisten("main", "deep-link://new-url", 99);  // unknown ids are ignored
    hub.emit("deep-link://new-url", nullptr);
    EXPECT_EQ(out.back().handlers, (std::set<std::int64_t>{2}));

    EXPECT_EQ(hub.emit_to("other", "deep-link://new-url", nullptr), 0U);
    EXPECT_EQ(hub.emit_to("other", "something-else", 5), 1U);

    hub.forget_window("main");
    EXPECT_EQ(hub.emit("deep-link://new-url", nullptr), 0U);
}

TEST(EventHub, WithoutDeliveryNothingIsSent) {
    event_hub hub;
    hub.listen("main", "e", 1);
    EXPECT_EQ(hub.emit("e", 1), 0U);
}

}  // namespace
}  // namespace deskhost
