#include "lib/host_commands.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/host_log.hpp"
#include "support/utf8.hpp"

namespace deskhost {
namespace {

namespace fs = std::filesystem;

class temp_dir {
public:
    temp_dir() {
        std::string pattern = (fs::temp_directory_path() / "host-commands-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    ~temp_dir() { fs::remove_all(m_path); }
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

TEST(WebviewLog, LineFormat) {
    struct row {
        std::string level;
        std::string message;
        std::string line;
    };
    const row rows[] = {
        {"warn", "a b", "[webview:warn] a b\n"},
        {"", "x", "[webview:] x\n"},
        // One call is one line: nothing the page sends can start another
        // or reach the terminal as a control sequence.
        {"error", "two\nlines", "[webview:error] two\\nlines\n"},
        {"info", "ok\r\n[webview:info] forged", "[webview:info] ok\\r\\n[webview:info] forged\n"},
        {"warn\n[host] x", "m", "[webview:warn\\n[host] x] m\n"},
        {"log", "\x1b[2Jcleared\x07", "[webview:log] \\x1b[2Jcleared\\x07\n"},
        {"log", "csi \xC2\x9b[2J nel \xC2\x85 del \x7f tab\t",
         "[webview:log] csi \\u{9b}[2J nel \\u{85} del \\x7f tab\\t\n"},
        {"log", std::string("nul \0 end", 9), "[webview:log] nul \\x00 end\n"},
        // A backslash is doubled, so "\\n" in the log always means a line feed was sent.
        {"log", "C:\\dir\\n", "[webview:log] C:\\\\dir\\\\n\n"},
        // Printable text beyond ASCII stays as it is; bytes that are not UTF-8 do not.
        {"log", "café ☕ \xC2\xA0nbsp", "[webview:log] café ☕ \xC2\xA0nbsp\n"},
        {"log", "bad \xFF byte", "[webview:log] bad \xEF\xBF\xBD byte\n"},
        {"unhandledrejection", "", "[webview:unhandledrejection] \n"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(webview_log_line(r.level, r.message), r.line);
    }
}

TEST(WebviewLog, WritesToTheStreamAndSurvivesAClosedPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE* out = ::fdopen(fds[1], "w");
    write_log_line(out, webview_log_line("info", "olá"));
    std::fflush(out);
    char buffer[64] = {};
    const auto got = ::read(fds[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)), "[webview:info] olá\n");

    ::close(fds[0]);  // the reader goes away
    std::signal(SIGPIPE, SIG_IGN);
    write_log_line(out, webview_log_line("info", "nobody listens"));  // must not throw or die
    write_log_line(nullptr, webview_log_line("info", "no stream at all"));
    std::fclose(out);
}

TEST(ReadDistribution, AnswersTheFileUnchanged) {
    temp_dir dir;
    const std::string not_json = "{ this is not json, and that is the page's business ☕";
    write(dir.path() / "distribution.json", not_json);
    EXPECT_EQ(read_distribution(dir.path()).value(), not_json);
}

TEST(ReadDistribution, FailureTexts) {
    temp_dir dir;
    const auto missing = read_distribution(dir.path());
    EXPECT_EQ(missing.error().message, "não foi possível ler " + (dir.path() / "distribution.json").string() +
                                           ": No such file or directory (os error 2)");

    write(dir.path() / "distribution.json", "{\"a\":\"\xC3\x28\"}");
    const auto invalid = read_distribution(dir.path());
    EXPECT_EQ(invalid.error().message, "não foi possível ler " + (dir.path() / "distribution.json").string() +
                                           ": stream did not contain valid UTF-8");

    const result<fs::path> unresolved = fail(error_category::not_found, "the resource directory is unknown");
    EXPECT_EQ(read_distribution(unresolved).error().message,
              "não foi possível resolver o recurso distribution.json: the resource directory is unknown");
}

TEST(HostName, IsTheKernelHostName) {
    char raw[256] = {};
    ASSERT_EQ(::gethostname(raw, sizeof raw - 1), 0);
    EXPECT_EQ(host_name(), make_valid_utf8(raw));
}

TEST(Utf8, ValidatesAndRepairs) {
    struct row {
        std::string input;
        bool valid;
        std::string repaired;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const row rows[] = {
        {"caixa-01", true, "caixa-01"},
        {"café-日本", true, "café-日本"},
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},  // U+1F600
        {"a\xFF"
         "b",
         false, "a" + fffd + "b"},
        {"\xC0\xAF", false, fffd + fffd},                        // overlong "/"
        {"\xED\xA0\x80", false, fffd + fffd + fffd},             // surrogate
        {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"end\xE2\x82", false, "end" + fffd},                    // truncated: one maximal subpart
    };
    for (const row& r : rows) {
        EXPECT_EQ(is_valid_utf8(r.input), r.valid) << r.input;
        EXPECT_EQ(make_valid_utf8(r.input), r.repaired) << r.input;
    }
}

}  // namespace
}  // namespace deskhost
