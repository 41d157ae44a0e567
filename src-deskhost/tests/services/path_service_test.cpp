/*
 * Checks POSIX path handling at three levels: the free functions, the mapping from numeric codes
 * to directories, and the plugin:path commands a page calls. The functions are compared with a
 * live Node process: inputs go out as a JSON file, results come back on standard output and are
 * matched by index, so both sides must keep the same order. The command test sends calls through a
 * service_host, whose call() runs the main loop until the answer arrives; the service must be
 * registered on the router first.
 */
#include "services/paths/path_service.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service_harness.hpp"
#include "services/paths/base_directory.hpp"
#include "services/paths/posix_path.hpp"

namespace deskhost {
namespace {

using testing::service_host;
using testing::temp_dir;
using testing::write_file_bytes;

// Covers slash runs, climbs above the root, names made of dots, and a backslash, which POSIX
// treats as an ordinary character.
const std::vector<std::string> path_corpus = {
    "",
    ".",
    "..",
    "/",
    "//",
    "///",
    "a",
    "a/",
    "a//",
    "/a",
    "/a/",
    "/a/b",
    "a/b/c",
    "./a",
    "../a",
    "a/..",
    "a/../..",
    "/..",
    "/../a",
    "/a/../../b",
    "a/./b/.",
    "a/b/../../..",
    "../../x/../y",
    "./",
    "..//",
    "a/.../b",
    "...",
    ".a",
    "a.",
    "a..",
    "..a",
    "...a",
    ".a.b",
    "a.b.c",
    "/a/.b/",
    "a/b.c/",
    "/.",
    "file.tar.gz",
    "//x.y//",
    "/a/b.txt",
    "a b/c d.e",
    "café/☕.txt",
    "a\\b\\c.d",
    "/home/u/.local/share/com.brisko.shop.pdv",
    "/a//b///c/",
};

// Runs Node's path.posix (a reference implementation of the semantics pages
// expect) over the corpus; answers its results as JSON.
json node_reference(const std::filesystem::path& scratch, const json& input) {
    const auto input_file = scratch / "input.json";
    // The .cjs extension makes Node load the script as CommonJS, which require() needs.
    const auto script_file = scratch / "reference.cjs";
    // The corpus travels in a file, so its spaces, backslashes and non-ASCII bytes never pass
    // through the shell.
    write_file_bytes(input_file, input.dump());
    write_file_bytes(script_file, R"(
const p = require('path').posix;
const input = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const out = {
  single: input.paths.map((x) => [p.normalize(x), p.dirname(x), p.basename(x), p.extname(x), p.isAbsolute(x)]),
  basenameExt: input.basenameExt.map(([x, e]) => p.basename(x, e)),
  join: input.lists.map((l) => p.join(...l)),
  resolve: input.lists.map((l) => p.resolve(input.cwd, ...l)),
};
process.stdout.write(JSON.stringify(out));
)");
    const std::string command = "node '" + script_file.string() + "' '" + input_file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return nullptr;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // Output has to be drained before pclose, which closes the stream and would cut off the rest.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), got);
    }
    // With exceptions off, bad JSON gives a discarded value, and a failed exit gives null; neither
    // is an object, so the caller's one is_object check catches both.
    return ::pclose(pipe) == 0 ? json::parse(output, nullptr, false) : json(nullptr);
}

TEST(PosixPath, AgreesWithNodePathPosix) {
    if (std::system("command -v node > /dev/null") != 0) {
        GTEST_SKIP() << "node is not installed; it is the reference for these semantics";
    }
    temp_dir scratch;
    json lists = json::array();
    // Partners come from index arithmetic, so the lists are the same on each run: entry 0, "", is
    // paired with entry 3, "/", and entry 1, ".", with entry 10, "/a/". The 45 entries share no
    // factor with 7, so each also serves once as the second part of a pair; a corpus size
    // divisible by 7 would lose that.
    for (std::size_t i = 0; i < path_corpus.size(); ++i) {
        lists.push_back({path_corpus[i]});
        lists.push_back({path_corpus[i], path_corpus[(i * 7 + 3) % path_corpus.size()]});
        lists.push_back({path_corpus[(i * 5 + 1) % path_corpus.size()], path_corpus[i], "x/../y"});
    }
    // With no parts, Node's join gives "." and resolve gives the cwd alone.
    lists.push_back(json::array());
    // Parsed from text because nlohmann would read a braced list of pairs that each start with a
    // string as an object, not an array.
    const json basename_ext = json::parse(R"([["a.txt",".txt"],[".txt",".txt"],["/a/b.txt/","txt"],["aaa","a"],
        ["a","a"],["/a.b.c",".c"],["x.txt","x.txt"],["a/b.txt",""],["/",".txt"],["a.txt","b"]])");
    // The absolute cwd keeps the real working directory of the Node process out of the resolve
    // results.
    const json input = {{"paths", path_corpus}, {"basenameExt", basename_ext}, {"lists", lists}, {"cwd", "/base/cwd"}};
    const json expected = node_reference(scratch.path(), input);
    ASSERT_TRUE(expected.is_object()) << "node did not answer";

    for (std::size_t i = 0; i < path_corpus.size(); ++i) {
        const std::string& p = path_corpus[i];
        const json& want = expected["single"][i];
        EXPECT_EQ(path_normalize(p), want[0]) << "normalize " << json(p);
        EXPECT_EQ(path_dirname(p), want[1]) << "dirname " << json(p);
        EXPECT_EQ(path_basename(p), want[2]) << "basename " << json(p);
        EXPECT_EQ(path_extname(p), want[3]) << "extname " << json(p);
        EXPECT_EQ(path_is_absolute(p), want[4]) << "isAbsolute " << json(p);
    }
    for (std::size_t i = 0; i < basename_ext.size(); ++i) {
        const auto p = basename_ext[i][0].get<std::string>();
        const auto e = basename_ext[i][1].get<std::string>();
        EXPECT_EQ(path_basename(p, e), expected["basenameExt"][i]) << "basename " << basename_ext[i];
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const auto parts = lists[i].get<std::vector<std::string>>();
        EXPECT_EQ(path_join(parts), expected["join"][i]) << "join " << lists[i];
        EXPECT_EQ(path_resolve(parts, "/base/cwd"), expected["resolve"][i]) << "resolve " << lists[i];
    }
}

TEST(BaseDirectory, EveryCodeNamesItsDirectory) {
    // Both structs are filled by position and each path is different, so a swapped field shows up
    // as a wrong directory.
    const app_dirs app{"/app/local-data", "/app/data",     "/app/cache", "/app/config",
                       "/app/log",        "/app/resource", "/home/u",    "/tmp/app"};
    const user_dirs user{"/u/cache",  "/u/config",    "/u/data",      "/run/user/1",  "/u/bin",
                         "/u/Music",  "/u/Desktop",   "/u/Documents", "/u/Downloads", "/u/Pictures",
                         "/u/Public", "/u/Templates", "/u/Videos"};
    // Index 0 is a filler so that a code is its own index; codes 4 and 5 share /u/data, and 20 is
    // a folder below it.
    const std::array<const char*, 24> expected = {
        nullptr,        "/u/Music",     "/u/cache",      "/u/config",       "/u/data",     "/u/data",
        "/u/Documents", "/u/Downloads", "/u/Pictures",   "/u/Public",       "/u/Videos",   "/app/resource",
        "/tmp/app",     "/app/config",  "/app/data",     "/app/local-data", "/app/cache",  "/app/log",
        "/u/Desktop",   "/u/bin",       "/u/data/fonts", "/home/u",         "/run/user/1", "/u/Templates",
    };
    for (std::int64_t code = 1; code <= 23; ++code) {
        auto dir = resolve_base_directory(code, app, user);
        ASSERT_TRUE(dir) << code << ": " << dir.error().message;
        EXPECT_EQ(dir->string(), expected[static_cast<std::size_t>(code)]) << code;
    }
    for (std::int64_t code : {0, -1, 24, 1000}) {
        auto dir = resolve_base_directory(code, app, user);
        ASSERT_FALSE(dir) << code;
        EXPECT_NE(dir.error().message.find("unknown directory code"), std::string::npos);
    }
    // Code 22 is valid but needs the user's runtime directory, which is empty here, so the error
    // must differ from that of an unknown code.
    auto missing = resolve_base_directory(22, app, user_dirs{});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("not available"), std::string::npos);
}

TEST(PathService, BuildsTheVaultPathAsThePageDoes) {
    service_host host;
    register_path_service(host.router(), host.runtime());
    auto dir = host.call("plugin:path|resolve_directory", {{"directory", 15}});
    ASSERT_RESOLVED(dir);
    EXPECT_EQ(dir.value, host.dirs().local_data.string());
    auto file = host.call("plugin:path|join", {{"paths", {dir.value, "varnoq-pairing.vaultsnap"}}});
    ASSERT_RESOLVED(file);
    EXPECT_EQ(file.value, (host.dirs().local_data / "varnoq-pairing.vaultsnap").string());

    // The sub-path is normalised after it is appended to the config directory, so db/.. cancels
    // out.
    auto with_sub = host.call("plugin:path|resolve_directory", {{"directory", 13}, {"path", "db/../x.db"}});
    EXPECT_EQ(with_sub.value, (host.dirs().config / "x.db").string());

    // The user's own directories come from the platform through the runtime.
    for (const auto& [code, expected] : std::vector<std::pair<int, std::filesystem::path>>{
             {2, host.user().cache}, {20, host.user().data / "fonts"}, {22, host.user().runtime}}) {
        auto user_dir = host.call("plugin:path|resolve_directory", {{"directory", code}});
        ASSERT_RESOLVED(user_dir);
        EXPECT_EQ(user_dir.value, expected.string()) << code;
    }

    struct row {
        const char* command;
        json args;
        json expected;
    };
    // normalize folds the trailing // into one slash but keeps it; resolve goes from /x to /x/y,
    // and ../z then replaces y, leaving /x/z.
    const row rows[] = {
        {"plugin:path|normalize", {{"path", "/a/./b/../c//"}}, "/a/c/"},
        {"plugin:path|dirname", {{"path", "/a/b/c.txt"}}, "/a/b"},
        {"plugin:path|basename", {{"path", "/a/b/c.txt"}}, "c.txt"},
        {"plugin:path|basename", {{"path", "/a/b/c.txt"}, {"ext", ".txt"}}, "c"},
        {"plugin:path|extname", {{"path", "/a/b/c.txt"}}, ".txt"},
        {"plugin:path|is_absolute", {{"path", "a/b"}}, false},
        {"plugin:path|resolve", {{"paths", {"/x", "y", "../z"}}}, "/x/z"},
    };
    for (const row& r : rows) {
        auto answer = host.call(r.command, r.args);
        ASSERT_RESOLVED(answer);
        EXPECT_EQ(answer.value, r.expected) << r.command << " " << r.args;
    }
    // These must be rejected: an unknown code, a code sent as a string, a part that is not a
    // string, and a missing path. An unanswered call also has ok false, but call() records a test
    // failure for it, so silence cannot pass as a rejection.
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"plugin:path|resolve_directory", {{"directory", 99}}},
             {"plugin:path|resolve_directory", {{"directory", "15"}}},
             {"plugin:path|join", {{"paths", {"a", 1}}}},
             {"plugin:path|dirname", json::object()},
         }) {
        EXPECT_FALSE(host.call(command, args).ok) << command << " " << args;
    }
    for (const char* op :
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}) {
        const std::string command = std::string("plugin:path|") + op;
        // Each command needs both a handler in the router and a grant for "main", the window that
        // call() sends from.
        EXPECT_TRUE(host.router().has(command)) << command;
        EXPECT_TRUE(host.config().grants.allows("main", command)) << command;
    }
}

}  // namespace
}  // namespace deskhost
