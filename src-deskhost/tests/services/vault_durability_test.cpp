#include <signal.h>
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
#include "support/durable_file.hpp"
#include "support/owner_only.hpp"

namespace deskhost {
namespace {

using testing::temp_dir;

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
    ASSERT_TRUE(replace_file_durably(path, snapshot_with(0), owner_only_file_mode));

    std::mt19937 random(12345);
    std::uint64_t last_seen = 0;
    constexpr int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only this thread exists in the child: save in a loop until killed.
            for (std::uint64_t counter = last_seen + 1;; ++counter) {
                if (!replace_file_durably(path, snapshot_with(counter), owner_only_file_mode)) {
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
