#pragma once

#include <filesystem>

#include "services/vault/secure_memory.hpp"
#include "support/error.hpp"

namespace deskhost {

// Reads the vault salt: exactly 32 raw bytes. When no file exists at
// `salt_path`, creates it once with 32 bytes from the operating system's
// random source (its directory is created if needed). A file of another size,
// or something that is not a regular file, is refused and never replaced:
// a new salt would make every existing vault unreadable.
[[nodiscard]] result<vault_salt> load_or_create_salt(const std::filesystem::path& salt_path);

}  // namespace deskhost
