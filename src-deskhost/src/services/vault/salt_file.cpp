/*
 * Supplies the one salt that every process using the same path must agree on. load_or_create_salt
 * first tries read_salt and generates random bytes only if the file is absent. It then offers them
 * through an exclusive create; if another process got there first, its own bytes are dropped and
 * the winner's file is read instead. A read error never leads to creation.
 */
#include "services/vault/salt_file.hpp"

#include <algorithm>
#include <string>

#include <sodium.h>

#include "support/durable_file.hpp"
#include "support/owner_only.hpp"

namespace deskhost {

namespace {

// An empty optional means there is no file, which permits creation; a wrong size is an error,
// which forbids it.
result<std::optional<vault_salt>> read_salt(const std::filesystem::path& salt_path) {
    // Read a little more than a salt so a longer file is seen as such.
    auto bytes = read_file_limited(salt_path, 4096);
    if (!bytes) {
        return fail(error_category::io, "vault: cannot read the salt file: " + bytes.error().message);
    }
    if (!*bytes) {
        return std::optional<vault_salt>{};
    }
    // An empty file is refused here too, as 0 is not 32.
    if ((*bytes)->size() != vault_salt{}.size()) {
        return fail(error_category::crypto, "vault: the salt file " + salt_path.string() + " holds " +
                                                std::to_string((*bytes)->size()) +
                                                " bytes instead of 32; it is left as it is, because replacing it "
                                                "would make existing vaults unreadable");
    }
    vault_salt salt{};
    std::copy((*bytes)->begin(), (*bytes)->end(), salt.begin());
    return std::optional<vault_salt>{salt};
}

}  // namespace

result<vault_salt> load_or_create_salt(const std::filesystem::path& salt_path) {
    auto existing = read_salt(salt_path);
    if (!existing) {
        return fail(existing.error());
    }
    // The outer result holds an optional: the first star reaches the optional, the second the
    // salt.
    if (*existing) {
        return **existing;
    }
    if (auto created = create_owner_only_folders(salt_path.parent_path()); !created) {
        return fail(error_category::io,
                    "vault: cannot create " + salt_path.parent_path().string() + ": " + system_text(created.error()));
    }
    vault_salt fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    auto created = create_file_exclusively(salt_path, fresh, owner_only_file_mode);
    if (!created) {
        return fail(error_category::io, "vault: cannot create the salt file: " + created.error().message);
    }
    // Only bytes that reached the file may be returned; a key derived from any others could not be
    // derived again.
    if (*created) {
        return fresh;
    }
    // Another process created it first: use theirs.
    auto theirs = read_salt(salt_path);
    if (!theirs) {
        return fail(theirs.error());
    }
    // The file existed a moment ago, so its absence now is reported rather than retried.
    if (!*theirs) {
        return fail(error_category::io, "vault: the salt file " + salt_path.string() + " vanished while opening");
    }
    return **theirs;
}

}  // namespace deskhost
