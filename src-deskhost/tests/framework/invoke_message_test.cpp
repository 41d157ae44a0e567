#include "framework/invoke_message.hpp"

#include <string>

#include <gtest/gtest.h>

namespace deskhost {
namespace {

// {"cmd":"c","args":[[...]]} with the args `depth` arrays deep (the message
// object itself is one more level).
std::string nested_call(std::size_t depth) {
    return R"({"cmd":"c","args":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(InvokeMessage, ReadsTheCommandAndItsArguments) {
    auto message = parse_invoke_message(R"({"cmd":"plugin:sql|execute","args":{"db":"a","values":[1,"x",null]}})");
    ASSERT_TRUE(message) << message.error().message;
    EXPECT_EQ(message->command, "plugin:sql|execute");
    EXPECT_EQ(message->args, json::parse(R"({"db":"a","values":[1,"x",null]})"));

    auto without_args = parse_invoke_message(R"({"cmd":"host_name"})");
    ASSERT_TRUE(without_args);
    EXPECT_EQ(without_args->args, json::object());
}

TEST(InvokeMessage, RefusesWhatIsNotACall) {
    for (const char* text : {"", "not json", "[]", R"({"args":{}})", R"({"cmd":7})", R"({"cmd":"a")", "\"cmd\""}) {
        auto message = parse_invoke_message(text);
        ASSERT_FALSE(message) << text;
        EXPECT_EQ(message.error().message, "malformed invoke message") << text;
    }
}

TEST(InvokeMessage, BoundsTheNestingDepthBeforeParsing) {
    const invoke_message_limits limits{.max_bytes = 1 << 20, .max_depth = 4};
    struct row {
        std::string text;
        bool accepted;
    };
    const row rows[] = {
        {nested_call(3), true},   // four levels with the message object
        {nested_call(4), false},  // five
        {R"({"cmd":"c","args":{"a":{"b":{"c":1}}}})", true},
        {R"({"cmd":"c","args":{"a":{"b":{"c":{}}}}})", false},
        // Brackets inside strings are text, escaped quotes included.
        {R"({"cmd":"c","args":["[[[[[[{{{{"]})", true},
        {R"({"cmd":"c","args":["\"[[[[[[", "\\"]})", true},
        // Closing brackets never take the count below zero.
        {"]]]]]]" + nested_call(4), false},
    };
    for (const row& r : rows) {
        auto message = parse_invoke_message(r.text, limits);
        EXPECT_EQ(message.has_value(), r.accepted) << r.text;
        if (!r.accepted && !message) {
            EXPECT_EQ(message.error().message, "invoke message nested too deeply (more than 4 levels)") << r.text;
        }
    }
}

// What a hostile page can send: 200 KB of brackets, balanced or not. Before
// the bound, copying such a value overflowed the stack and took the host down.
TEST(InvokeMessage, RefusesAHostilelyDeepMessageAndKeepsTheDeepestAcceptedOneUsable) {
    for (const std::string& text : {std::string(200000, '['), nested_call(100000)}) {
        auto message = parse_invoke_message(text);
        ASSERT_FALSE(message);
        EXPECT_EQ(message.error().message, "invoke message nested too deeply (more than 512 levels)");
    }
    // The deepest message accepted survives every walk the channel makes.
    auto deepest = parse_invoke_message(nested_call(511));
    ASSERT_TRUE(deepest) << deepest.error().message;
    const json copy = deepest->args;
    EXPECT_EQ(copy.dump().size(), 511U * 2);
}

TEST(InvokeMessage, BoundsTheSize) {
    const invoke_message_limits limits{.max_bytes = 32, .max_depth = 512};
    const std::string fits = R"({"cmd":"c","args":")" + std::string(10, 'x') + "\"}";
    ASSERT_EQ(fits.size(), 31U);
    EXPECT_TRUE(parse_invoke_message(fits, limits));
    EXPECT_TRUE(parse_invoke_message(fits + " ", limits));
    auto too_large = parse_invoke_message(fits + "  ", limits);
    ASSERT_FALSE(too_large);
    EXPECT_EQ(too_large.error().message, "invoke message too large: 33 bytes (at most 32)");
}

}  // namespace
}  // namespace deskhost
