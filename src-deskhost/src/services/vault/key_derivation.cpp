#include "services/vault/key_derivation.hpp"

#include <string>

#include <argon2.h>

namespace deskhost {

namespace {

// Far above any real password; keeps the length within argon2's 32-bit field.
constexpr std::size_t max_password_bytes = 4096;

}  // namespace

result<vault_key> derive_vault_key(std::string_view password, const vault_salt& salt) {
    if (password.size() > max_password_bytes) {
        return fail(error_category::invalid_argument, "vault: the password is longer than 4096 bytes");
    }
    vault_key key;
    // argon2_ctx never writes to the password or salt buffers (no
    // ARGON2_FLAG_CLEAR_* flags), so handing it const data is sound.
    argon2_context context{};
    context.out = key.data();
    context.outlen = vault_key::size;
    context.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(password.data()));
    context.pwdlen = static_cast<std::uint32_t>(password.size());
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = static_cast<std::uint32_t>(salt.size());
    context.t_cost = vault_kdf_parameters::passes;
    context.m_cost = vault_kdf_parameters::memory_kib;
    context.lanes = vault_kdf_parameters::lanes;
    context.threads = vault_kdf_parameters::lanes;
    context.version = vault_kdf_parameters::version;
    context.flags = ARGON2_DEFAULT_FLAGS;
    const int rc = argon2_ctx(&context, Argon2_id);
    if (rc != ARGON2_OK) {
        return fail(error_category::crypto, std::string("vault: key derivation failed: ") + argon2_error_message(rc),
                    rc);
    }
    return key;
}

}  // namespace deskhost
