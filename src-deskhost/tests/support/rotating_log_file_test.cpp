/*
 * Checks a log file that moves its contents to a ".1" file when the next line would pass the size
 * bound. The tests append short lines and compare both files byte for byte, covering reopening,
 * two rotations and an overlong line. The last one covers what open must refuse.
 */
#include "support/rotating_log_file.hpp"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "file_mode.hpp"
#include "temp_dir.hpp"

namespace deskhost {
namespace {

using testing::permission_bits;
using testing::permissive_umask;
using testing::temp_dir;

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RotatingLogFile, AppendsAcrossReopeningAndCreatesTheFileOwnerOnly) {
    const permissive_umask umask;
    const temp_dir dir;
    const auto path = dir.path() / "host.log";
    {
        auto log = rotating_log_file::open(path, 1024).value();
        // The scope ends here and closes the first log, so the second open finds an existing file
        // and must add to it.
        ASSERT_TRUE(log->append("first\n"));
    }
    auto log = rotating_log_file::open(path, 1024).value();
    ASSERT_TRUE(log->append("second\n"));
    EXPECT_EQ(read_all(path), "first\nsecond\n");
    EXPECT_EQ(permission_bits(path), 0600U);
}

TEST(RotatingLogFile, KeepsOnePreviousFileAndNeverSplitsALine) {
    const temp_dir dir;
    const auto path = dir.path() / "host.log";
    auto older = path;
    // Extends the file name to "host.log.1"; joining with a slash would name an entry below
    // host.log.
    older += ".1";
    // 10-byte lines in a 25-byte bound: two fit, the third starts a new file.
    auto log = rotating_log_file::open(path, 25).value();
    for (const char* line : {"line-0001\n", "line-0002\n", "line-0003\n"}) {
        ASSERT_TRUE(log->append(line));
    }
    EXPECT_EQ(read_all(older), "line-0001\nline-0002\n");
    EXPECT_EQ(read_all(path), "line-0003\n");
    for (const char* line : {"line-0004\n", "line-0005\n"}) {
        ASSERT_TRUE(log->append(line));
    }
    // The oldest lines are gone: never more than two files.
    EXPECT_EQ(read_all(older), "line-0003\nline-0004\n");
    EXPECT_EQ(read_all(path), "line-0005\n");
    EXPECT_EQ(permission_bits(path), 0600U);
    // A line longer than the bound is cut to it rather than growing the file.
    ASSERT_TRUE(log->append(std::string(40, 'x')));
    EXPECT_EQ(read_all(path), std::string(25, 'x'));
}

TEST(RotatingLogFile, RefusesALinkAtItsNameAndABoundOfZero) {
    const temp_dir dir;
    const auto target = dir.path() / "elsewhere";
    std::ofstream(target) << "keep me";
    std::filesystem::create_symlink(target, dir.path() / "host.log");
    EXPECT_FALSE(rotating_log_file::open(dir.path() / "host.log", 1024));
    EXPECT_EQ(read_all(target), "keep me");
    EXPECT_FALSE(rotating_log_file::open(dir.path() / "other.log", 0));
}

}  // namespace
}  // namespace deskhost
