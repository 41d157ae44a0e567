#include "lib/command_line_help.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deskhost {
namespace {

const app_identity identity{"TORVANIS PDV", "1.2.3", "com.brisko.shop.pdv", "shell-deskhost"};

std::optional<command_line_reply> reply_for(std::vector<std::string> args, build_kind kind, bool automation) {
    args.insert(args.begin(), "shell-deskhost");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return command_line_answer(argv, identity, kind, automation);
}

std::optional<std::string> answer_for(std::vector<std::string> args, build_kind kind = build_kind::release,
                                      bool automation = false) {
    auto reply = reply_for(std::move(args), kind, automation);
    if (!reply) {
        return std::nullopt;
    }
    EXPECT_EQ(reply->status, 0);
    EXPECT_FALSE(reply->to_standard_error);
    return reply->text;
}

TEST(CommandLineHelp, TheStationStartsUnlessAskedForInformation) {
    EXPECT_EQ(answer_for({}), std::nullopt);
    EXPECT_EQ(answer_for({"brisko://pair?qr=abc"}), std::nullopt);
    EXPECT_EQ(answer_for({"--automation"}, build_kind::development, true), std::nullopt);
    EXPECT_EQ(answer_for({"--versions"}), std::nullopt);
}

TEST(CommandLineHelp, VersionNamesTheBuildThePackageWasMadeOf) {
    EXPECT_EQ(answer_for({"--version"}), "shell-deskhost 1.2.3 (TORVANIS PDV)\n");
    EXPECT_EQ(answer_for({"--version"}, build_kind::development),
              "shell-deskhost 1.2.3 (TORVANIS PDV, development build)\n");
    // Anywhere on the line: a link beside it is not handed to a running station.
    EXPECT_EQ(answer_for({"brisko://pair?qr=abc", "--version"}), "shell-deskhost 1.2.3 (TORVANIS PDV)\n");
}

TEST(CommandLineHelp, HelpListsAutomationOnlyWhereTheBuildHasIt) {
    for (const char* flag : {"--help", "-h"}) {
        const auto release = answer_for({flag});
        ASSERT_TRUE(release.has_value()) << flag;
        EXPECT_TRUE(release->starts_with("Usage: shell-deskhost [brisko://pair?qr=...]\n")) << *release;
        EXPECT_NE(release->find("--version"), std::string::npos);
        EXPECT_NE(release->find("$XDG_STATE_HOME/com.brisko.shop.pdv/logs"), std::string::npos);
        EXPECT_EQ(release->find("--automation"), std::string::npos);
    }
    EXPECT_NE(answer_for({"--help"}, build_kind::development, true)->find("--automation"), std::string::npos);
}

TEST(CommandLineHelp, ABuildWithoutAutomationRefusesTheFlagInsteadOfStarting) {
    const auto refused = reply_for({"--automation"}, build_kind::release, false);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, 2);
    EXPECT_TRUE(refused->to_standard_error);
    EXPECT_EQ(refused->text, "shell-deskhost: --automation is refused: this build cannot be driven by WebDriver\n");
}

}  // namespace
}  // namespace deskhost
