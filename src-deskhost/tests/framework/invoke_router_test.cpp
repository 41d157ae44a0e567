#include "framework/invoke_router.hpp"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/invoke_args.hpp"

namespace deskhost {
namespace {

struct captured {
    int answers = 0;
    bool ok = false;
    json value;
};

invoke_responder capture(captured& out) {
    return invoke_responder([&out](bool ok, json value) {
        ++out.answers;
        out.ok = ok;
        out.value = std::move(value);
    });
}

invoke_router make_router() {
    invoke_router router(grant_table({{"main", {"plugin:sql|load", "plugin:tray|new"}}}, {"host_name"}));
    auto echo = [](const invoke_call& call, const invoke_responder& responder) { responder.resolve(call.command); };
    router.add("plugin:sql|load", echo);
    router.add("plugin:vaultsnap|execute_procedure", echo);
    router.add("host_name", echo);
    return router;
}

TEST(InvokeRouter, ChecksGrantsPerWindowAndKnownServices) {
    const invoke_router router = make_router();
    struct row {
        const char* window;
        const char* command;
        bool ok;
        const char* answer;
    };
    const row rows[] = {
        {"main", "plugin:sql|load", true, "plugin:sql|load"},
        {"main", "host_name", true, "host_name"},   // always allowed
        {"other", "host_name", true, "host_name"},  // on every window
        {"other", "plugin:sql|load", false, "plugin:sql|load not allowed on window \"other\""},
        {"main", "plugin:vaultsnap|execute_procedure", false,
         "plugin:vaultsnap|execute_procedure not allowed on window \"main\""},
        {"main", "plugin:sql|drop", false, "plugin:sql|drop not allowed on window \"main\""},
        {"main", "plugin:vaultsnap|save_secret", false, "plugin:vaultsnap|save_secret not allowed on window \"main\""},
        {"main", "plugin:shell|open", false, "command plugin:shell|open not found"},
        {"main", "plugin:tray|new", false, "plugin:tray|new is not supported on this platform"},  // granted, no handler
        {"main", "HOST_NAME", false, "command HOST_NAME not found"},  // names are case-sensitive
        {"main", "", false, "command  not found"},
    };
    for (const row& r : rows) {
        captured out;
        router.dispatch({r.window, r.command, json::object()}, capture(out));
        EXPECT_EQ(out.answers, 1) << r.command;
        EXPECT_EQ(out.ok, r.ok) << r.window << " " << r.command;
        EXPECT_EQ(out.value, r.answer) << r.window << " " << r.command;
    }
}

TEST(InvokeRouter, AThrowingHandlerBecomesARejection) {
    invoke_router router(grant_table({}, {"boom"}));
    router.add("boom", [](const invoke_call&, const invoke_responder&) { throw std::runtime_error("bad state"); });
    captured out;
    router.dispatch({"main", "boom", json::object()}, capture(out));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.value, "internal error in boom: bad state");
}

TEST(InvokeResponder, AnswersOnlyOnce) {
    captured out;
    const invoke_responder responder = capture(out);
    const invoke_responder copy = responder;  // shares the slot
    copy.resolve(1);
    responder.reject("late");
    responder.resolve(2);
    EXPECT_EQ(out.answers, 1);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.value, 1);
    EXPECT_TRUE(responder.answered());
}

TEST(InvokeArgs, ChecksPresenceAndTypes) {
    const invoke_call call{"main", "plugin:x|y",
                           json{{"s", "text"},
                                {"i", 42},
                                {"f", 1.5},
                                {"b", true},
                                {"bytes", {0, 255, 7}},
                                {"bad_bytes", {1, 256}},
                                {"neg_bytes", {-1}},
                                {"arr", json::array()},
                                {"obj", json::object()},
                                {"nil", nullptr}}};
    const invoke_args args(call);
    EXPECT_EQ(args.string("s").value(), "text");
    EXPECT_EQ(args.integer("i").value(), 42);
    EXPECT_TRUE(args.boolean("b").value());
    EXPECT_EQ(args.bytes("bytes").value(), (std::vector<std::uint8_t>{0, 255, 7}));
    EXPECT_FALSE(args.optional_string("missing").value().has_value());
    EXPECT_FALSE(args.optional_string("nil").value().has_value());
    EXPECT_TRUE(args.value("nil").has_value());

    struct row {
        result<json> outcome;
        const char* message;
    };
    const auto as_json = [](auto r) -> result<json> {
        if (!r) {
            return fail(r.error());
        }
        return json(*r);
    };
    const row rows[] = {
        {as_json(args.string("missing")), "invalid args `missing` for command `plugin:x|y`: missing required key"},
        {as_json(args.string("i")), "invalid args `i` for command `plugin:x|y`: expected a string"},
        {as_json(args.integer("f")), "invalid args `f` for command `plugin:x|y`: expected an integer"},
        {as_json(args.integer("s")), "invalid args `s` for command `plugin:x|y`: expected an integer"},
        {as_json(args.boolean("i")), "invalid args `i` for command `plugin:x|y`: expected a boolean"},
        {as_json(args.bytes("bad_bytes")),
         "invalid args `bad_bytes` for command `plugin:x|y`: expected an array of byte values"},
        {as_json(args.bytes("neg_bytes")),
         "invalid args `neg_bytes` for command `plugin:x|y`: expected an array of byte values"},
        {as_json(args.array("obj")), "invalid args `obj` for command `plugin:x|y`: expected an array"},
        {as_json(args.object("arr")), "invalid args `arr` for command `plugin:x|y`: expected an object"},
    };
    EXPECT_EQ(args.optional_string("i").error().message,
              "invalid args `i` for command `plugin:x|y`: expected a string");
    for (const row& r : rows) {
        ASSERT_FALSE(r.outcome.has_value()) << r.message;
        EXPECT_EQ(r.outcome.error().message, r.message);
        EXPECT_EQ(r.outcome.error().category, error_category::invalid_argument);
    }
}

TEST(InvokeArgs, ArgumentsThatAreNotAnObjectHaveNoKeys) {
    const invoke_call call{"main", "c", json::array({1, 2})};
    EXPECT_EQ(invoke_args(call).string("a").error().message, "invalid args `a` for command `c`: missing required key");
}

}  // namespace
}  // namespace deskhost
