#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "services/vault/secure_memory.hpp"
#include "support/error.hpp"

namespace deskhost {

// What a vault holds: clients by name, each a map of record key to value.
using vault_records = std::map<std::string, secure_bytes, std::less<>>;
using vault_clients = std::map<std::string, vault_records, std::less<>>;

// Why a snapshot could not be opened; travels as the error's code so callers
// and tests can tell the cases apart without reading the message.
enum class snapshot_failure {
    not_a_snapshot = 1,       // the file does not start with "PARTI"
    unsupported_version = 2,  // "PARTI" with a format version other than 3
    damaged = 3,              // checksum, structure or authentication failed
    other_salt = 4,           // sealed with a different salt file
    wrong_password = 5,       // the key does not match the one that sealed it
};

// The snapshot file, format version 3 (all integers little-endian):
//
//   offset  size  content
//   0       5     "PARTI"
//   5       2     format version, 3
//   7       16    salt fingerprint: BLAKE2b-128 of the salt
//   23      16    key check: BLAKE2b-128 keyed with the vault key over a fixed text
//   39      24    nonce, fresh from the random source at every save
//   63      n     XChaCha20-Poly1305 ciphertext of the contents (tag included),
//                 with bytes 0..63 as associated data
//   63+n    32    checksum: BLAKE2b-256 of everything before it
//
// The fingerprint, key check and checksum carry nothing secret; they let an
// open tell "another salt", "wrong password" and "damaged" apart, which the
// authenticated cipher alone cannot. Contents, before encryption:
//   u32 client count, then per client: u32 name length, name, u32 record
//   count, then per record: u32 key length, key, u32 value length, value.
inline constexpr std::uint16_t snapshot_format_version = 3;

[[nodiscard]] std::vector<std::uint8_t> seal_snapshot(const vault_clients& clients, const vault_key& key,
                                                      const vault_salt& salt);

// Opens a snapshot's bytes; `label` names the file in error messages.
[[nodiscard]] result<vault_clients> open_snapshot(std::span<const std::uint8_t> file, const vault_key& key,
                                                  const vault_salt& salt, const std::string& label);

}  // namespace deskhost
