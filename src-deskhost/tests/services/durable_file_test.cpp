#include "services/vault/durable_file.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "service_harness.hpp"
#include "services/vault/key_derivation.hpp"
#include "services/vault/vault_snapshot.hpp"

namespace deskhost {
namespace {

using testing::read_file_bytes;
using testing::temp_dir;
using testing::write_file_bytes;

std::span<const std::uint8_t> as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::size_t entries_in(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(DurableFile, ReplaceWritesAndReplacesWithoutLeftovers) {
    temp_dir dir;
    const auto path = dir.path() / "file";
    ASSERT_TRUE(replace_file_durably(path, as_bytes("first")));
    EXPECT_EQ(read_file_bytes(path), "first");
    ASSERT_TRUE(replace_file_durably(path, as_bytes("second, longer")));
    EXPECT_EQ(read_file_bytes(path), "second, longer");
    EXPECT_EQ(entries_in(dir.path()), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A missing directory fails and creates nothing.
    EXPECT_FALSE(replace_file_durably(dir.path() / "missing" / "file", as_bytes("x")));
}

TEST(DurableFile, CreateExclusivelyNeverOverwrites) {
    temp_dir dir;
    const auto path = dir.path() / "salt";
    auto created = create_file_exclusively(path, as_bytes("mine"));
    ASSERT_TRUE(created);
    EXPECT_TRUE(*created);
    auto again = create_file_exclusively(path, as_bytes("other"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
    EXPECT_EQ(read_file_bytes(path), "mine");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(DurableFile, ReadIsBoundedAndRefusesLinks) {
    temp_dir dir;
    const auto path = dir.path() / "file";
    auto missing = read_file_limited(path, 10);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
    write_file_bytes(path, "0123456789A");
    EXPECT_FALSE(read_file_limited(path, 10));
    auto whole = read_file_limited(path, 11);
    ASSERT_TRUE(whole && *whole);
    EXPECT_EQ((*whole)->size(), 11u);
    std::filesystem::create_symlink(path, dir.path() / "link");
    EXPECT_FALSE(read_file_limited(dir.path() / "link", 100));
}

// A process killed at a random moment while it saves snapshot after snapshot
// must leave a vault that opens and holds one of the saved states, never an
// older one than what was already on disk.
TEST(DurableFile, KillDuringSaveLeavesAReadableVault) {
    temp_dir dir;
    const auto path = dir.path() / "varnoq-pairing.vaultsnap";
    const vault_salt salt{7};
    auto key = derive_vault_key("password", salt);
    ASSERT_TRUE(key);
    auto snapshot_with = [&](std::uint64_t counter) {
        vault_clients clients;
        const std::string text = std::to_string(counter);
        clients["client"]["counter"] = secure_bytes(text.begin(), text.end());
        // Some bulk, so a save spans several writes.
        clients["client"]["bulk"] = secure_bytes(64 * 1024, static_cast<std::uint8_t>(counter));
        return seal_snapshot(clients, *key, salt);
    };
    ASSERT_TRUE(replace_file_durably(path, snapshot_with(0)));

    std::mt19937 random(12345);
    std::uint64_t last_seen = 0;
    constexpr int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only this thread exists in the child: save in a loop until killed.
            for (std::uint64_t counter = last_seen + 1;; ++counter) {
                if (!replace_file_durably(path, snapshot_with(counter))) {
                    ::_exit(3);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        auto file = read_file_limited(path, 1 << 20);
        ASSERT_TRUE(file && *file) << "round " << round;
        auto opened = open_snapshot(**file, *key, salt, path.string());
        ASSERT_TRUE(opened) << "round " << round << ": " << opened.error().message;
        const secure_bytes& counter_bytes = opened->at("client").at("counter");
        const std::uint64_t counter = std::stoull(std::string(counter_bytes.begin(), counter_bytes.end()));
        EXPECT_GE(counter, last_seen) << "round " << round;
        EXPECT_EQ(opened->at("client").at("bulk"), secure_bytes(64 * 1024, static_cast<std::uint8_t>(counter)));
        last_seen = counter;
    }
    EXPECT_GT(last_seen, 0u) << "no save ever completed; the test proved nothing";
}

}  // namespace
}  // namespace deskhost
