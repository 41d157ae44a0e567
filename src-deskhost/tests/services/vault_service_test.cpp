/*
 * Runs the vault plugin through the host's router, from a first start through restarts to damaged
 * files and bad arguments. `initialize` opens the snapshot with a password and the salt file;
 * records are then read and changed in memory under a named client, and only `save` writes them to
 * the snapshot. Tests call start() again to drop what is in memory and see what the disk alone
 * gives back. Record values travel as JSON arrays of byte numbers, and reading a key that is not
 * there answers null.
 */
#include "services/vault/vault_service.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "service_harness.hpp"

namespace deskhost {
namespace {

using testing::call_answer;
using testing::read_file_bytes;
using testing::service_host;
using testing::write_file_bytes;

constexpr const char* password = "0123456789abcdef0123456789abcdef0123";
constexpr const char* client = "varnoq-pairing-client";

json utf8_bytes(std::string_view text) {
    json out = json::array();
    // The bytes are read as unsigned because plain char may be signed: the first byte of "é",
    // 0xC3, has to go out as 195 and not as -61. An empty text gives an empty array, not null.
    for (unsigned char c : text) {
        out.push_back(c);
    }
    return out;
}

// Each test starts with the service registered but not initialized, so a test opens the vault
// itself before it uses records.
class VaultService : public ::testing::Test {
protected:
    VaultService() { start(); }

    // (Re)starts the service as a host start would: nothing kept in memory.
    void start() {
        // start() also runs in the middle of a test, when the commands are already registered. The
        // host object and its directories stay, so the new service finds the files written before.
        host.restart_router();
        // The salt path is fixed at registration, while the snapshot path comes with each call.
        auto registered = register_vault_service(host.router(), host.runtime(), salt_path());
        // googletest's fatal assertions need a function that returns void, so this check could not
        // stand in the constructor itself.
        ASSERT_TRUE(registered) << registered.error().message;
    }

    [[nodiscard]] std::filesystem::path salt_path() const { return host.dirs().local_data / "varnoq-pairing.salt"; }
    [[nodiscard]] std::filesystem::path vault_path() const {
        return host.dirs().local_data / "varnoq-pairing.vaultsnap";
    }

    call_answer vault(const std::string& operation, json args) {
        // The usual path is filled in only where the test gave none, which lets a test send a path
        // of its own.
        if (!args.contains("snapshotPath")) {
            args["snapshotPath"] = vault_path().string();
        }
        return host.call("plugin:vaultsnap|" + operation, std::move(args));
    }
    call_answer initialize(const std::string& with_password = password) {
        return vault("initialize", {{"password", with_password}});
    }
    // The page's opening: initialize, load the client or else create it.
    void open_as_the_page() {
        ASSERT_RESOLVED(initialize());
        // A client from a saved snapshot loads. On a first run the refusal is expected, so it
        // leads to create_client and is not asserted.
        if (!vault("load_client", {{"client", client}}).ok) {
            ASSERT_RESOLVED(vault("create_client", {{"client", client}}));
        }
    }
    call_answer put(const std::string& key, std::string_view text) {
        return vault("save_store_record", {{"client", client}, {"key", key}, {"value", utf8_bytes(text)}});
    }
    call_answer get(const std::string& key) { return vault("get_store_record", {{"client", client}, {"key", key}}); }

    service_host host;
};

TEST_F(VaultService, EveryOperationIsGrantedToTheMainWindow) {
    for (const char* op : {"initialize", "create_client", "load_client", "get_store_record", "save_store_record",
                           "remove_store_record", "save"}) {
        const std::string command = std::string("plugin:vaultsnap|") + op;
        // Two separate conditions: the router knows the command, and the grants let the main
        // window call it.
        EXPECT_TRUE(host.router().has(command)) << command;
        EXPECT_TRUE(host.config().grants.allows("main", command)) << command;
    }
    // The vault's procedure and secret operations do not exist on the channel.
    auto refused = host.call("plugin:vaultsnap|execute_procedure", {{"snapshotPath", vault_path().string()}});
    EXPECT_FALSE(refused.ok);
}

TEST_F(VaultService, FirstRunStartsEmptyAndWritesOnlyOnSave) {
    ASSERT_RESOLVED(initialize());
    // Initializing already writes the salt, but the snapshot file appears only with `save`.
    EXPECT_EQ(read_file_bytes(salt_path()).size(), 32u);
    EXPECT_FALSE(std::filesystem::exists(vault_path()));
    auto load = vault("load_client", {{"client", client}});
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.value.get<std::string>().find("does not exist"), std::string::npos);
    ASSERT_RESOLVED(vault("create_client", {{"client", client}}));
    // A missing key in an existing client is a normal answer, null, whereas the missing client
    // above was an error.
    EXPECT_EQ(get("mfe.pairing.identity").value, nullptr);
    ASSERT_RESOLVED(vault("save", json::object()));
    const std::string file = read_file_bytes(vault_path());
    // The length 7 is given because the header holds a zero byte; without it the expected string
    // would stop after \x03, at 6 characters.
    EXPECT_EQ(file.substr(0, 7), std::string("PARTI\x03\x00", 7));
}

TEST_F(VaultService, RecordsSurviveARestart) {
    open_as_the_page();
    const std::string text = "café ☕ 日本語";
    ASSERT_RESOLVED(put("mfe.pairing.identity", text));
    // A record without bytes still exists: after the restart it must read as an empty array, while
    // a key never written reads as null.
    ASSERT_RESOLVED(put("empty", ""));
    EXPECT_EQ(get("mfe.pairing.identity").value, utf8_bytes(text));
    ASSERT_RESOLVED(vault("save", json::object()));

    // Memory is dropped after the save, so the values read below can only come from the file.
    start();
    open_as_the_page();
    EXPECT_EQ(get("mfe.pairing.identity").value, utf8_bytes(text));
    EXPECT_EQ(get("empty").value, json::array());
    EXPECT_EQ(get("never-written").value, nullptr);
    // Names may also arrive as the bytes of their UTF-8 form.
    auto by_bytes = vault("get_store_record", {{"client", utf8_bytes(client)}, {"key", utf8_bytes("empty")}});
    EXPECT_RESOLVED(by_bytes);
    EXPECT_EQ(by_bytes.value, json::array());
}

TEST_F(VaultService, RemoveAnswersTheRemovedBytesAndPersists) {
    open_as_the_page();
    ASSERT_RESOLVED(put("mfe.operator.token", "jwt"));
    ASSERT_RESOLVED(put("debug.storage-check.persistence-marker", "kept"));
    auto removed = vault("remove_store_record", {{"client", client}, {"key", "mfe.operator.token"}});
    ASSERT_RESOLVED(removed);
    EXPECT_EQ(removed.value, utf8_bytes("jwt"));
    auto again = vault("remove_store_record", {{"client", client}, {"key", "mfe.operator.token"}});
    ASSERT_RESOLVED(again);
    // Removing a key that is already gone still succeeds, with null in place of the removed bytes.
    EXPECT_EQ(again.value, nullptr);
    // Both records lived only in memory until now. This save has to write the marker and leave out
    // the removed token.
    ASSERT_RESOLVED(vault("save", json::object()));

    start();
    open_as_the_page();
    EXPECT_EQ(get("mfe.operator.token").value, nullptr);
    // The record that stays shows that the removal took one key and not the whole client.
    EXPECT_EQ(get("debug.storage-check.persistence-marker").value, utf8_bytes("kept"));
}

TEST_F(VaultService, CreatingAnExistingClientKeepsItsRecords) {
    open_as_the_page();
    ASSERT_RESOLVED(put("k", "v"));
    // Resolves for a name that is taken, and must not put an empty client in its place.
    ASSERT_RESOLVED(vault("create_client", {{"client", client}}));
    EXPECT_EQ(get("k").value, utf8_bytes("v"));
}

TEST_F(VaultService, ReinitializingKeepsUnsavedChangesButRefusesAnotherPassword) {
    open_as_the_page();
    ASSERT_RESOLVED(put("k", "unsaved"));
    ASSERT_RESOLVED(initialize());  // a page reload opens again with the same password
    EXPECT_EQ(get("k").value, utf8_bytes("unsaved"));
    ASSERT_RESOLVED(vault("save", json::object()));
    auto other = initialize("another password");
    EXPECT_FALSE(other.ok);
    EXPECT_NE(other.value.get<std::string>().find("wrong password"), std::string::npos) << other.value;
    // The refused password leaves the open vault as it was, with its records still readable.
    EXPECT_EQ(get("k").value, utf8_bytes("unsaved"));
}

TEST_F(VaultService, UnreadableVaultsAreRefusedAndLeftUntouched) {
    open_as_the_page();
    ASSERT_RESOLVED(put("mfe.pairing.identity", "identity"));
    ASSERT_RESOLVED(vault("save", json::object()));
    const std::string good = read_file_bytes(vault_path());

    // One unreadable file: a label for failure messages, the bytes to put in place of the snapshot
    // and a part of the expected error.
    struct row {
        const char* name;
        std::string file;
        const char* message_part;
    };
    std::string damaged = good;
    // XOR with 0x20 flips one bit, so the byte is sure to change whatever it held.
    damaged[80] = static_cast<char>(damaged[80] ^ 0x20);
    std::string version_2 = good;
    // The header is "PARTI" in bytes 0 to 4, followed by the version in byte 5, which is 3 in a
    // file the service writes.
    version_2[5] = 2;
    const row rows[] = {
        {"damaged", damaged, "is damaged"},
        {"truncated", good.substr(0, good.size() / 2), "is damaged"},
        {"other magic", "SQLite format 3" + good.substr(15), "not a vault snapshot"},
        {"other version", version_2, "format version 2"},
    };
    for (const row& r : rows) {
        // The restart comes first, since a vault still open in memory would not show how the
        // replaced file is read.
        start();
        write_file_bytes(vault_path(), r.file);
        auto answer = initialize();
        ASSERT_FALSE(answer.ok) << r.name;
        EXPECT_NE(answer.value.get<std::string>().find(r.message_part), std::string::npos)
            << r.name << ": " << answer.value;
        EXPECT_EQ(read_file_bytes(vault_path()), r.file) << r.name;
        // Nothing opened, so nothing can be written over the file.
        EXPECT_FALSE(vault("save", json::object()).ok) << r.name;
        EXPECT_EQ(read_file_bytes(vault_path()), r.file) << r.name;
    }

    start();
    write_file_bytes(vault_path(), good);
    auto wrong = initialize("wrong password");
    ASSERT_FALSE(wrong.ok);
    EXPECT_NE(wrong.value.get<std::string>().find("wrong password"), std::string::npos) << wrong.value;
    // The error never echoes the password.
    EXPECT_EQ(wrong.value.get<std::string>().find(password), std::string::npos);
    EXPECT_EQ(read_file_bytes(vault_path()), good);
    // The right password opens the same file afterwards, so a failed attempt neither harms the
    // file nor blocks the service.
    ASSERT_RESOLVED(initialize());
}

TEST_F(VaultService, ALostSaltMakesTheVaultUnreadable) {
    open_as_the_page();
    ASSERT_RESOLVED(put("k", "v"));
    ASSERT_RESOLVED(vault("save", json::object()));
    const std::string file = read_file_bytes(vault_path());

    start();
    // The key depends on the salt as well as the password, so the right password alone no longer
    // opens the snapshot. The error points to the salt file, which keeps this case apart from a
    // mistyped password.
    std::filesystem::remove(salt_path());
    auto answer = initialize();
    ASSERT_FALSE(answer.ok);
    EXPECT_NE(answer.value.get<std::string>().find("another salt file"), std::string::npos) << answer.value;
    EXPECT_EQ(read_file_bytes(vault_path()), file);
}

TEST_F(VaultService, ASaltOfTheWrongSizeIsRefusedAndKept) {
    // Nothing has been initialized yet, so the test makes the folder itself; create_directories
    // also succeeds if it is already there.
    std::filesystem::create_directories(host.dirs().local_data);
    write_file_bytes(salt_path(), "sixteen bytes!!!");
    auto answer = initialize();
    ASSERT_FALSE(answer.ok);
    EXPECT_NE(answer.value.get<std::string>().find("instead of 32"), std::string::npos) << answer.value;
    EXPECT_EQ(read_file_bytes(salt_path()), "sixteen bytes!!!");
}

TEST_F(VaultService, RefusesBadArguments) {
    const std::string dir = host.dirs().local_data.string();
    // The refused paths are relative, in another folder, climbing out with `..`, in a subfolder or
    // without a file name. The last one is in the right folder but is the salt's own file, which a
    // save would overwrite.
    for (const std::string& path :
         {std::string("relative.vaultsnap"), std::string("/tmp/elsewhere.vaultsnap"), dir + "/../escape.vaultsnap",
          dir + "/sub/nested.vaultsnap", dir + "/", salt_path().string()}) {
        auto answer = vault("initialize", {{"snapshotPath", path}, {"password", password}});
        EXPECT_FALSE(answer.ok) << path;
        EXPECT_NE(answer.value.get<std::string>().find("snapshotPath"), std::string::npos) << answer.value;
    }
    // `dir + "/../escape.vaultsnap"` would have ended up here if it had been followed.
    EXPECT_FALSE(std::filesystem::exists(host.dirs().local_data.parent_path() / "escape.vaultsnap"));

    // This has to come before open_as_the_page(): the attempts above were all refused, so the
    // service is still not initialized.
    auto before_initialize = vault("get_store_record", {{"client", client}, {"key", "k"}});
    EXPECT_FALSE(before_initialize.ok);
    EXPECT_NE(before_initialize.value.get<std::string>().find("not initialized"), std::string::npos);

    open_as_the_page();
    struct row {
        const char* operation;
        json args;
        const char* message_part;
    };
    // The vault is open by now, so these calls fail on their arguments alone. `[1, 256]` is
    // refused because a byte ends at 255, and a lifetime with a real duration is refused rather
    // than silently dropped.
    const row rows[] = {
        {"initialize", json::object(), "`password`"},
        {"get_store_record", {{"client", client}}, "`key`"},
        {"get_store_record", {{"client", "nobody"}, {"key", "k"}}, "does not exist"},
        {"save_store_record", {{"client", client}, {"key", "k"}, {"value", "text"}}, "`value`"},
        {"save_store_record", {{"client", client}, {"key", "k"}, {"value", json::parse("[1, 256]")}}, "`value`"},
        {"save_store_record",
         {{"client", client}, {"key", "k"}, {"value", utf8_bytes("v")}, {"lifetime", {{"secs", 1}, {"nanos", 0}}}},
         "lifetime"},
        {"create_client", {{"client", 5}}, "`client`"},
    };
    for (const row& r : rows) {
        auto answer = vault(r.operation, r.args);
        EXPECT_FALSE(answer.ok) << r.operation << " " << r.args;
        EXPECT_NE(answer.value.get<std::string>().find(r.message_part), std::string::npos)
            << r.operation << " " << r.args << " → " << answer.value;
    }
    // A lifetime of null is what the page sends for "none".
    EXPECT_RESOLVED(vault("save_store_record",
                          {{"client", client}, {"key", "k"}, {"value", utf8_bytes("v")}, {"lifetime", nullptr}}));
}

}  // namespace
}  // namespace deskhost
