/*
 * Answers the flags that need no running station with a finished text and an exit status.
 * command_line_answer walks the arguments in order and the first flag it recognises decides the
 * reply; the two text builders above it only assemble strings. Nothing is printed here:
 * run_station writes the reply to the chosen stream and returns before it sets up the network or
 * the window.
 */
#include "lib/command_line_help.hpp"

#include <string_view>

namespace deskhost {

namespace {

std::string version_text(const app_identity& identity, build_kind kind) {
    std::string text = identity.package_name + " " + identity.version + " (" + identity.product_name;
    // Both branches close the parenthesis opened above: version 1.2 ends in "1.2 (Name)" for a
    // release and "1.2 (Name, development build)" otherwise.
    text.append(kind == build_kind::release ? ")\n" : ", development build)\n");
    return text;
}

std::string help_text(const app_identity& identity, bool automation_available) {
    std::string text = "Usage: " + identity.package_name + " [brisko://pair?qr=...]\n\n";
    text.append("Opens the ")
        .append(identity.product_name)
        .append(" station window. A \"brisko://\" link given on the\n");
    text.append("command line (or opened by the desktop) is handed to the running station, which\n");
    text.append("asks the operator before pairing with it.\n\n");
    text.append("Options:\n");
    text.append("  --help       print this text and exit\n");
    text.append("  --version    print the version and exit\n");
    if (automation_available) {
        text.append("  --automation allow WebDriver to drive the window (development builds only)\n");
    }
    text.append("\nFiles: the station keeps its data under $XDG_DATA_HOME/").append(identity.identifier);
    text.append(",\nits caches under $XDG_CACHE_HOME/").append(identity.identifier);
    text.append(" and its log under $XDG_STATE_HOME/").append(identity.identifier).append("/logs.\n");
    return text;
}

}  // namespace

std::optional<command_line_reply> command_line_answer(std::span<char* const> argv, const app_identity& identity,
                                                      build_kind kind, bool automation_available) {
    // Entry 0 is the program path. Starting at 1 also lets an empty argument list fall straight
    // through to "no reply".
    for (std::size_t i = 1; i < argv.size(); ++i) {
        // Building a string_view from a null pointer is undefined, so such an entry is passed
        // over.
        if (argv[i] == nullptr) {
            continue;
        }
        const std::string_view arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            return command_line_reply{help_text(identity, automation_available)};
        }
        if (arg == "--version") {
            return command_line_reply{version_text(identity, kind)};
        }
        // Where automation is available the flag gets no reply here, and parse_launch later takes
        // it out of the arguments. Where it is not, "--automation --help" is refused, because the
        // refused flag comes first.
        if (arg == "--automation" && !automation_available) {
            return command_line_reply{
                identity.package_name + ": --automation is refused: this build cannot be driven by WebDriver\n", 2,
                true};
        }
    }
    return std::nullopt;
}

}  // namespace deskhost
