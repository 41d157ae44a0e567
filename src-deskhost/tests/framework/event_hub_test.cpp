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

    hub.end_page("main");
    EXPECT_EQ(hub.emit("deep-link://new-url", nullptr), 0U);
}

TEST(EventHub, TellsThePageEndToEveryObserver) {
    event_hub hub;
    std::vector<std::string> ended;
    hub.on_page_ended([&ended](const std::string& window) { ended.push_back("first " + window); });
    hub.on_page_ended([&ended, &hub](const std::string& window) {
        // An observer may use the hub (the lock is not held).
        hub.listen(window, "e", 1);
        ended.push_back("second " + window);
    });
    hub.end_page("main");
    hub.end_page("other");
    EXPECT_EQ(ended, (std::vector<std::string>{"first main", "second main", "first other", "second other"}));
}

TEST(EventHub, WithoutDeliveryNothingIsSent) {
    event_hub hub;
    hub.listen("main", "e", 1);
    EXPECT_EQ(hub.emit("e", 1), 0U);
}

}  // namespace
}  // namespace deskhost
