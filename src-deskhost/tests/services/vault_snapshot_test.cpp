/*
 * Seals a fixture of awkward vault contents with seal_snapshot and checks what open_snapshot makes
 * of the bytes. The fixture derives one key from one salt and the tests share both, so a refused
 * file is down to the change a test made. One test pins the header bytes and the round trip, one
 * compares two seals of the same contents, and the last runs a table of spoiled files and
 * mismatched secrets, each with its own failure code and message.
 */
#include "services/vault/vault_snapshot.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/vault/key_derivation.hpp"

namespace deskhost {
namespace {

secure_bytes bytes_of(std::string_view text) {
    return secure_bytes(text.begin(), text.end());
}

// The members are built in the order they are declared, so salt has to stay above key: the
// constructor derives key from it. Moving key up would derive it from a salt that is not yet
// initialised.
class VaultSnapshot : public ::testing::Test {
protected:
    VaultSnapshot() : key(*derive_vault_key("right password", salt)) {
        clients["varnoq-pairing-client"]["mfe.pairing.identity"] = bytes_of(R"({"tenantId":"t1"})");
        clients["varnoq-pairing-client"]["text"] = bytes_of("café ☕ 日本語");
        clients["varnoq-pairing-client"]["empty"] = secure_bytes{};
        // Zero bytes and a 255 would be cut short or altered by code that handles the value as
        // text.
        clients["varnoq-pairing-client"]["binary"] = secure_bytes{0, 255, 0, 7};
        // Indexing alone adds the client with no records, and the round trip must bring it back
        // rather than drop it.
        clients["empty-client"];
    }

    vault_salt salt{1, 2, 3};
    vault_key key;
    vault_clients clients;
};

TEST_F(VaultSnapshot, RoundTrips) {
    const auto file = seal_snapshot(clients, key, salt);
    // Stops the test before the header bytes are indexed in a file too short to hold them.
    ASSERT_GE(file.size(), 7u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "PARTI");
    // The version is two bytes with the low one first: 3, 0 reads as 3 + 0 * 256 = 3.
    EXPECT_EQ(file[5], 3);
    EXPECT_EQ(file[6], 0);
    auto opened = open_snapshot(file, key, salt, "vault");
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(*opened, clients);
    // Nothing of the contents is readable in the file.
    const std::string raw(file.begin(), file.end());
    EXPECT_EQ(raw.find("tenantId"), std::string::npos);
    EXPECT_EQ(raw.find("varnoq-pairing-client"), std::string::npos);
}

TEST_F(VaultSnapshot, EverySaveUsesAFreshNonce) {
    const auto first = seal_snapshot(clients, key, salt);
    const auto second = seal_snapshot(clients, key, salt);
    // With equal lengths, the inequality below can only come from the bytes themselves.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_TRUE(open_snapshot(second, key, salt, "vault"));
    auto empty = open_snapshot(seal_snapshot({}, key, salt), key, salt, "vault");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(VaultSnapshot, RefusesEachKindOfBadFileDistinctly) {
    // The rows copy this file before they change it, so damage in one row does not carry into the
    // next.
    const std::vector<std::uint8_t> good = seal_snapshot(clients, key, salt);
    vault_salt other_salt = salt;
    other_salt[0] ^= 1;
    auto other_key = derive_vault_key("wrong password", salt);
    ASSERT_TRUE(other_key);

    // Damage after the checksum was computed, then recompute it, so the
    // cipher's own authentication is what catches the change.
    auto with_valid_checksum = [](std::vector<std::uint8_t> file) {
        // The last 32 bytes are the checksum of everything before them. The hash takes no key, so
        // it can be redone here and written over the old one in place. The file must hold at least
        // 32 bytes, or the subtraction wraps round.
        const std::size_t body = file.size() - 32;
        crypto_generichash(file.data() + body, 32, file.data(), body, nullptr, 0);
        return file;
    };
    // The key and salt are borrowed pointers to objects that outlive the table. The file is a
    // function, so its bytes are made only when the loop reaches the row.
    struct row {
        const char* name;
        std::function<std::vector<std::uint8_t>()> file;
        const vault_key* open_key;
        const vault_salt* open_salt;
        snapshot_failure expected;
        const char* message_part;
    };
    const row rows[] = {
        {"empty file", [] { return std::vector<std::uint8_t>{}; }, &key, &salt, snapshot_failure::not_a_snapshot,
         "not a vault snapshot"},
        {"other magic",
         [&] {
             auto f = good;
             f[0] = 'X';
             return f;
         },
         &key, &salt, snapshot_failure::not_a_snapshot, "not a vault snapshot"},
        {"version 2",
         [&] {
             auto f = good;
             f[5] = 2;
             return f;
         },
         &key, &salt, snapshot_failure::unsupported_version, "version 2"},
        {"version 259",
         [&] {
             // The high version byte becomes 1 while the low one stays 3, giving 3 + 1 * 256 =
             // 259. A reader that looked only at the low byte would accept this file as version 3.
             auto f = good;
             f[6] = 1;
             return f;
         },
         &key, &salt, snapshot_failure::unsupported_version, "version 259"},
        {"header only", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 7); }, &key, &salt,
         snapshot_failure::damaged, "too short"},
        {"cut after the version", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 6); }, &key,
         &salt, snapshot_failure::damaged, "cut short"},
        {"truncated", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 1); }, &key, &salt,
         snapshot_failure::damaged, "checksum"},
        {"flipped ciphertext byte",
         [&] {
             auto f = good;
             f[70] ^= 0x40;
             return f;
         },
         &key, &salt, snapshot_failure::damaged, "checksum"},
        {"flipped byte, checksum redone",
         [&] {
             auto f = good;
             f[70] ^= 0x40;
             return with_valid_checksum(f);
         },
         &key, &salt, snapshot_failure::damaged, "authentication failed"},
        {"nonce changed, checksum redone",
         [&] {
             auto f = good;
             f[40] ^= 1;
             return with_valid_checksum(f);
         },
         &key, &salt, snapshot_failure::damaged, "authentication failed"},
        {"wrong password", [&] { return good; }, &*other_key, &salt, snapshot_failure::wrong_password,
         "wrong password"},
        {"other salt", [&] { return good; }, &key, &other_salt, snapshot_failure::other_salt, "another salt file"},
    };
    for (const row& r : rows) {
        auto opened = open_snapshot(r.file(), *r.open_key, *r.open_salt, "the vault");
        // An accepted file ends the whole test here, since there would be no error to read below.
        // The row's name tells which case it was.
        ASSERT_FALSE(opened) << r.name;
        EXPECT_EQ(opened.error().code, static_cast<int>(r.expected)) << r.name << ": " << opened.error().message;
        // Six rows share the code for damage, so the message is what shows which check refused the
        // file.
        EXPECT_NE(opened.error().message.find(r.message_part), std::string::npos)
            << r.name << ": " << opened.error().message;
    }
}

}  // namespace
}  // namespace deskhost
