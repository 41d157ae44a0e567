#pragma once

#include <filesystem>

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "support/error.hpp"

namespace deskhost {

// Registers the encrypted vault on the invoke channel. Keys are derived from
// the page's password and the salt file at `salt_path` (Argon2id, created on
// first use); snapshots are sealed with XChaCha20-Poly1305 and written
// atomically. Snapshot files must lie directly in the salt file's directory.
//
//   plugin:vaultsnap|initialize          {snapshotPath, password}              → null
//   plugin:vaultsnap|create_client       {snapshotPath, client}                → null
//   plugin:vaultsnap|load_client         {snapshotPath, client}                → null
//   plugin:vaultsnap|get_store_record    {snapshotPath, client, key}           → [byte, ...] | null
//   plugin:vaultsnap|save_store_record   {snapshotPath, client, key, value: [byte, ...], lifetime?: null} → null
//   plugin:vaultsnap|remove_store_record {snapshotPath, client, key}           → removed [byte, ...] | null
//   plugin:vaultsnap|save                {snapshotPath}                        → null
//
// `client` and `key` are text or an array of the bytes of their UTF-8 form.
// All work runs on the vault's own worker thread, in the order of the calls.
// Nothing the vault handles (password, key, values) is ever logged.
//
// Fails when libsodium cannot start or `salt_path` is not an absolute file path.
[[nodiscard]] result<void> register_vault_service(invoke_router& router, host_runtime& runtime,
                                                  const std::filesystem::path& salt_path);

}  // namespace deskhost
