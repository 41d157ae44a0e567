/*
 * Checks the two things the vault's encryption key rests on: the derivation from password and
 * salt, and the file that keeps the 32-byte salt between runs. Derived keys are compared with the
 * output of the separate argon2 program, so a wrong parameter in the code under test shows up as a
 * difference. The salt tests work in temporary directories and cover creation, reading back, file
 * modes and files that cannot serve as a salt. A salt once written has to stay, because another
 * salt gives another key for the same password.
 */
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "service_harness.hpp"
#include "services/vault/key_derivation.hpp"
#include "services/vault/salt_file.hpp"
#include "support/file_mode.hpp"

namespace deskhost {
namespace {

using testing::read_file_bytes;
using testing::temp_dir;
using testing::write_file_bytes;

std::string to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // The high half comes first and a leading zero is kept, so 0x0F gives "0f" and 32 bytes
        // give 64 digits.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// The reference implementation's command-line tool, with the vault's
// parameters spelled out independently of the code under test.
std::string argon2_cli_hex(const std::filesystem::path& scratch, const std::string& password, const std::string& salt) {
    // The password travels through a file on standard input, so the shell never parses it. The
    // salt stands between single quotes in the command and must not contain one.
    const auto password_file = scratch / "password";
    write_file_bytes(password_file, password);
    // `-id` selects Argon2id, `-k` is the memory in KiB (19456 is 19 MiB), `-t` the passes, `-p`
    // the lanes and `-l` the key length in bytes; `-r` prints the bare hex digits. Error output is
    // merged in so that a failure can be reported.
    const std::string command =
        "argon2 '" + salt + "' -id -v 13 -k 19456 -t 2 -p 1 -l 32 -r < '" + password_file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "popen failed";
    }
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = ::pclose(pipe);
    // The trailing line break has to go, or the text would never equal the output of to_hex.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    // A failure is returned as text that cannot equal a hex key, so the comparison in the test
    // fails and prints the reason.
    return status == 0 ? output : "argon2 failed (" + std::to_string(status) + "): " + output;
}

TEST(VaultKey, MatchesTheArgon2CommandLineTool) {
    ASSERT_EQ(std::system("command -v argon2 > /dev/null"), 0)
        << "the argon2 command-line tool (Debian package argon2) is needed as the independent reference";
    temp_dir scratch;
    // The CLI takes the salt as an argument, so use a printable 32-byte one.
    const std::string salt_text = "0123456789abcdefGHIJKLMNOPQRSTUV";
    vault_salt salt{};
    // std::copy does not check the size of its target; the text has 32 characters and fills the
    // salt exactly.
    std::copy(salt_text.begin(), salt_text.end(), salt.begin());
    for (const std::string password : {"a-36-character-application-password!", "café ☕ 日本語", "x"}) {
        auto key = derive_vault_key(password, salt);
        ASSERT_TRUE(key) << key.error().message;
        EXPECT_EQ(to_hex(key->bytes()), argon2_cli_hex(scratch.path(), password, salt_text)) << password;
    }
}

TEST(VaultKey, DependsOnPasswordAndSalt) {
    vault_salt salt{};
    auto a = derive_vault_key("password", salt);
    auto b = derive_vault_key("Password", salt);
    // Only the last byte changes, which would expose a derivation that ignores the end of the
    // salt.
    salt[31] = 1;
    auto c = derive_vault_key("password", salt);
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->same_as(*b));
    EXPECT_FALSE(a->same_as(*c));
    // An overlong password gives an error, not a key.
    EXPECT_FALSE(derive_vault_key(std::string(5000, 'x'), salt).has_value());
}

TEST(SaltFile, IsCreatedOnceAndReadBack) {
    temp_dir dir;
    // `nested` does not exist yet, so the call has to create the folder as well.
    const auto path = dir.path() / "nested" / "varnoq-pairing.salt";
    auto first = load_or_create_salt(path);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(read_file_bytes(path).size(), 32u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto second = load_or_create_salt(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    EXPECT_NE(*first, vault_salt{});
    // Only the salt remains: no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(SaltFile, ItsNewFoldersAreOwnerOnly) {
    const testing::permissive_umask umask;
    temp_dir dir;
    // Two folders are missing, so the mode of the outer one is checked as well as that of the
    // salt's direct parent.
    const auto path = dir.path() / "data" / "app" / "varnoq-pairing.salt";
    ASSERT_TRUE(load_or_create_salt(path));
    EXPECT_EQ(testing::permission_bits(dir.path() / "data"), 0700u);
    EXPECT_EQ(testing::permission_bits(dir.path() / "data" / "app"), 0700u);
    EXPECT_EQ(testing::permission_bits(path), 0600u);
}

TEST(SaltFile, UnusableSaltIsRefusedAndKept) {
    temp_dir dir;
    const auto path = dir.path() / "varnoq-pairing.salt";
    // The sizes lie on both sides of 32. An empty file counts as unusable and not as missing, so
    // no new salt is written over it.
    for (std::size_t size : {0u, 16u, 31u, 33u, 64u}) {
        const std::string content(size, 'k');
        write_file_bytes(path, content);
        auto salt = load_or_create_salt(path);
        ASSERT_FALSE(salt) << size;
        EXPECT_NE(salt.error().message.find("instead of 32"), std::string::npos) << salt.error().message;
        EXPECT_EQ(read_file_bytes(path), content) << "the salt file must never be replaced";
    }
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(load_or_create_salt(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // A symbolic link is not followed, even to a valid-looking salt.
    const auto target = dir.path() / "elsewhere";
    // The target has the accepted size of 32 bytes, so only the link itself can be the reason for
    // the refusal.
    write_file_bytes(target, std::string(32, 's'));
    const auto link = dir.path() / "linked.salt";
    std::filesystem::create_symlink(target, link);
    EXPECT_FALSE(load_or_create_salt(link));
}

}  // namespace
}  // namespace deskhost
