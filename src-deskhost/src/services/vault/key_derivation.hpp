#pragma once

#include <cstdint>
#include <string_view>

#include "services/vault/secure_memory.hpp"
#include "support/error.hpp"

namespace deskhost {

// The vault key derivation. These values bind every vault file ever written,
// so they never change: Argon2id v1.3 (0x13), 19,456 KiB, 2 passes, 1 lane,
// 32-byte output, no secret and no associated data.
struct vault_kdf_parameters {
    static constexpr std::uint32_t memory_kib = 19456;
    static constexpr std::uint32_t passes = 2;
    static constexpr std::uint32_t lanes = 1;
    static constexpr std::uint32_t version = 0x13;
};

// Derives the vault key from the password's UTF-8 bytes and the 32-byte salt.
// libargon2 is used directly because libsodium's pwhash accepts only 16-byte
// salts.
[[nodiscard]] result<vault_key> derive_vault_key(std::string_view password, const vault_salt& salt);

}  // namespace deskhost
