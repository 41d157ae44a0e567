/*
 * Checks that folders and files are created with owner-only permissions while existing ones keep
 * theirs. Two tests set a umask of 022, under which a default folder would get 0755 and a default
 * file 0644, so 0700 and 0600 must have been asked for. The others, and the last steps of the file
 * test, cover paths that have to be refused.
 */
#include "support/owner_only.hpp"

#include <cerrno>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/file_mode.hpp"
#include "support/temp_dir.hpp"

namespace deskhost {
namespace {

using testing::permission_bits;
using testing::permissive_umask;
using testing::temp_dir;

TEST(OwnerOnly, CreatesEachMissingFolderOwnerOnlyAndLeavesExistingOnes) {
    const permissive_umask umask;
    temp_dir dir;
    std::filesystem::create_directory(dir.path() / "shared");
    std::filesystem::permissions(dir.path() / "shared", std::filesystem::perms(0755));
    // The empty last part leaves a trailing separator, which must not count as one more folder to
    // create.
    const auto deep = dir.path() / "shared" / "app" / "db" / "";
    ASSERT_TRUE(create_owner_only_folders(deep));
    EXPECT_EQ(permission_bits(dir.path() / "shared"), 0755u);
    EXPECT_EQ(permission_bits(dir.path() / "shared" / "app"), 0700u);
    EXPECT_EQ(permission_bits(dir.path() / "shared" / "app" / "db"), 0700u);
    // Again: nothing to do, nothing changed.
    ASSERT_TRUE(create_owner_only_folders(dir.path() / "shared" / "app" / "db"));
    EXPECT_EQ(permission_bits(dir.path() / "shared" / "app" / "db"), 0700u);
}

TEST(OwnerOnly, AFileInThePathIsNotAFolder) {
    temp_dir dir;
    std::ofstream(dir.path() / "file") << "x";
    auto created = create_owner_only_folders(dir.path() / "file" / "below");
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code, ENOTDIR);
    // The error names the part of the path that is in the way, not the full path requested.
    EXPECT_EQ(created.error().message, "cannot create " + (dir.path() / "file").string() + ": Not a directory");
    EXPECT_EQ(system_text(created.error()), "Not a directory");
    EXPECT_FALSE(create_owner_only_folders(dir.path() / "file"));
}

TEST(OwnerOnly, CreatesAnEmptyOwnerOnlyFileAndKeepsAnExistingOne) {
    const permissive_umask umask;
    temp_dir dir;
    const auto fresh = dir.path() / "fresh.db";
    ASSERT_TRUE(create_owner_only_file(fresh));
    EXPECT_EQ(permission_bits(fresh), 0600u);
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    const auto existing = dir.path() / "existing.db";
    std::ofstream(existing) << "kept";
    // 0640 differs from both the owner-only mode and the default, so any change to an existing
    // file's permissions would show.
    std::filesystem::permissions(existing, std::filesystem::perms(0640));
    ASSERT_TRUE(create_owner_only_file(existing));
    EXPECT_EQ(permission_bits(existing), 0640u);
    EXPECT_EQ(std::filesystem::file_size(existing), 4u);

    // A link planted at the name is refused, and its target not created.
    const auto link = dir.path() / "link.db";
    std::filesystem::create_symlink(dir.path() / "target.db", link);
    // The link points at nothing. A plain creating open would follow it and make target.db, so the
    // missing target is checked too.
    auto linked = create_owner_only_file(link);
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error().code, ELOOP);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "target.db"));
}

}  // namespace
}  // namespace deskhost
