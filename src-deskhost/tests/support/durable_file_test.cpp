/*
 * Exercises the durable file functions on real files in a temporary folder for each test. Writing
 * goes through a temporary beside the target that is then renamed over it, and the tests check
 * both the whole operation and its separate steps. They look at contents, permission bits,
 * leftovers, symbolic links and error details. Results are often nested: the outer one says
 * whether the operation worked, the inner one what it found or did.
 */
#include "support/durable_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/file_mode.hpp"
#include "support/owner_only.hpp"
#include "support/temp_dir.hpp"

namespace deskhost {
namespace {

using testing::temp_dir;

// Follows symbolic links and gives an empty string for a missing file, so a test that cares about
// either has to check it separately.
std::string read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// can be read back at once.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts hidden names as well, so a temporary left behind shows up as an extra entry.
std::size_t entries_in(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(DurableFile, ReplaceWritesAndReplacesWithoutLeftovers) {
    temp_dir dir;
    const auto path = dir.path() / "file";
    ASSERT_TRUE(replace_file_durably(path, bytes_of("first"), owner_only_file_mode));
    EXPECT_EQ(read_file_bytes(path), "first");
    ASSERT_TRUE(replace_file_durably(path, bytes_of("second, longer"), owner_only_file_mode));
    EXPECT_EQ(read_file_bytes(path), "second, longer");
    EXPECT_EQ(entries_in(dir.path()), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A missing directory fails and creates nothing.
    EXPECT_FALSE(replace_file_durably(dir.path() / "missing" / "file", bytes_of("x"), owner_only_file_mode));
}

TEST(DurableFile, CreateExclusivelyNeverOverwrites) {
    temp_dir dir;
    const auto path = dir.path() / "salt";
    auto created = create_file_exclusively(path, bytes_of("mine"), owner_only_file_mode);
    ASSERT_TRUE(created);
    // The inner value is true when this call made the file. A name already taken is not an error:
    // the call below succeeds with false and leaves the contents alone.
    EXPECT_TRUE(*created);
    auto again = create_file_exclusively(path, bytes_of("other"), owner_only_file_mode);
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
    EXPECT_EQ(read_file_bytes(path), "mine");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(DurableFile, ReadIsBoundedAndRefusesLinks) {
    temp_dir dir;
    const auto path = dir.path() / "file";
    auto missing = read_file_limited(path, 10);
    // A missing file is a success without a value, which lets callers tell it from a file that
    // could not be read.
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
    write_file_bytes(path, "0123456789A");
    // Eleven bytes against a limit of 10 is refused, not cut to 10. The limit is inclusive, so 11
    // reads the whole file.
    EXPECT_FALSE(read_file_limited(path, 10));
    auto whole = read_file_limited(path, 11);
    ASSERT_TRUE(whole && *whole);
    EXPECT_EQ((*whole)->size(), 11u);
    std::filesystem::create_symlink(path, dir.path() / "link");
    // The limit is far above the 11 bytes of the target, so size cannot be what refuses this read.
    EXPECT_FALSE(read_file_limited(dir.path() / "link", 100));
}

TEST(DurableFile, NewFilesGetTheModeAsked) {
    const testing::permissive_umask umask;
    temp_dir dir;
    // The umask of 022 removes none of the bits in these modes, so each must arrive exactly as
    // asked. A file made with the usual 0666 would end as 0644 and fail the first two.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0644}}) {
        // The mode is printed in decimal, so 0600 gives "replaced-384"; the number only keeps the
        // names apart.
        const auto replaced = dir.path() / ("replaced-" + std::to_string(mode));
        ASSERT_TRUE(replace_file_durably(replaced, bytes_of("x"), mode));
        EXPECT_EQ(testing::permission_bits(replaced), mode);
        const auto created = dir.path() / ("created-" + std::to_string(mode));
        ASSERT_TRUE(create_file_exclusively(created, bytes_of("x"), mode));
        EXPECT_EQ(testing::permission_bits(created), mode);
        auto temp = write_temporary_beside(dir.path() / ("temp-" + std::to_string(mode)), bytes_of("x"), mode);
        ASSERT_TRUE(temp);
        EXPECT_EQ(testing::permission_bits(*temp), mode);
        EXPECT_EQ(temp->parent_path(), dir.path());
    }
}

TEST(DurableFile, TemporariesAreDistinctAndCompleteUntilRenamed) {
    temp_dir dir;
    const auto target = dir.path() / "pair.meta.json";
    auto first = write_temporary_beside(target, bytes_of("one"), 0600);
    auto second = write_temporary_beside(target, bytes_of("two"), 0600);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(read_file_bytes(*second), "two");
    // The older temporary is the one renamed, so the target holding "one" shows that the rename
    // decides the contents, not the order of writing. Syncing the folder comes after it, because
    // that is what makes the new name last through a crash.
    ASSERT_TRUE(rename_file(*first, target));
    ASSERT_TRUE(sync_directory(dir.path()));
    EXPECT_EQ(read_file_bytes(target), "one");
    EXPECT_FALSE(std::filesystem::exists(*first));
}

// A symbolic link planted at a name is replaced as a name, never written
// through, and never read.
TEST(DurableFile, LinksAtTheNameAreNeverFollowed) {
    temp_dir dir;
    const auto elsewhere = dir.path() / "elsewhere";
    write_file_bytes(elsewhere, "kept");
    const auto link = dir.path() / "link";
    std::filesystem::create_symlink(elsewhere, link);

    auto created = create_file_exclusively(link, bytes_of("new"), 0600);
    ASSERT_TRUE(created);
    // The link itself occupies the name, so creation reports it as taken and does not write to the
    // target.
    EXPECT_FALSE(*created);
    EXPECT_EQ(read_file_bytes(elsewhere), "kept");

    auto read = read_file_limited_as_string(link, 100);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ELOOP);

    ASSERT_TRUE(replace_file_durably(link, bytes_of("new"), 0600));
    // Checked before the contents, because read_file_bytes would follow a surviving link and could
    // not tell the difference.
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file_bytes(link), "new");
    EXPECT_EQ(read_file_bytes(elsewhere), "kept");
}

TEST(DurableFile, ReadsBinaryFilesAndRefusesOtherKinds) {
    temp_dir dir;
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "a". The four bytes then exactly meet the limit of the read below.
    const std::string binary("a\0\xff\n", 4);
    write_file_bytes(dir.path() / "binary", binary);
    auto text = read_file_limited_as_string(dir.path() / "binary", 4);
    ASSERT_TRUE(text && *text);
    EXPECT_EQ(**text, binary);
    write_file_bytes(dir.path() / "empty", "");
    auto empty = read_file_limited_as_string(dir.path() / "empty", 0);
    // An empty file yields a present but empty string, unlike a missing one, and fits a limit of
    // 0.
    ASSERT_TRUE(empty && *empty);
    EXPECT_EQ(**empty, "");

    std::filesystem::create_directory(dir.path() / "folder");
    auto folder = read_file_limited(dir.path() / "folder", 100);
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.error().message.find("is not a regular file"), std::string::npos) << folder.error().message;
}

// Errors name the operation and the file, and keep the system's error number.
TEST(DurableFile, ErrorsNameTheFileAndKeepTheSystemError) {
    temp_dir dir;
    const auto missing = dir.path() / "missing" / "file";
    auto replaced = replace_file_durably(missing, bytes_of("x"), 0600);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().code, ENOENT);
    // Searching backwards from position 0 tests for a prefix. The error names the temporary, whose
    // ending varies, so the start and the system text are matched separately.
    EXPECT_EQ(replaced.error().message.rfind("cannot create " + missing.string() + ".tmp-", 0), 0u)
        << replaced.error().message;
    EXPECT_NE(replaced.error().message.find(": No such file or directory"), std::string::npos);

    auto synced = sync_directory(dir.path() / "missing");
    ASSERT_FALSE(synced);
    EXPECT_EQ(synced.error().code, ENOENT);

    write_file_bytes(dir.path() / "from", "x");
    std::filesystem::create_directory(dir.path() / "full");
    write_file_bytes(dir.path() / "full" / "keep", "x");
    // A file cannot replace a folder. Only a nonzero code is asked for, and the source must still
    // be in place afterwards.
    auto renamed = rename_file(dir.path() / "from", dir.path() / "full");
    ASSERT_FALSE(renamed);
    EXPECT_NE(renamed.error().code, 0);
    EXPECT_NE(renamed.error().message.find((dir.path() / "full").string()), std::string::npos);
    EXPECT_EQ(read_file_bytes(dir.path() / "from"), "x");
}

}  // namespace
}  // namespace deskhost
