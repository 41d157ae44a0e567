#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "support/error.hpp"

namespace deskhost {

// Files written so that a crash at any moment leaves either the old content
// or the new one, complete. Errors name the operation and the file and carry
// the system's error number as their code. No function follows a symbolic
// link at the name it is given.

// The bytes of a text, for the writers below.
[[nodiscard]] inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes `bytes` to a new file beside `target` (same folder, a name no other
// writer uses) with permission bits `mode`, flushed to the disk, and answers
// its name. On failure nothing is left behind.
[[nodiscard]] result<std::filesystem::path> write_temporary_beside(const std::filesystem::path& target,
                                                                   std::span<const std::uint8_t> bytes, mode_t mode);

// Renames `from` over `to`: atomic within one file system.
[[nodiscard]] result<void> rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a folder's entries (new names, renames) to the disk, so a rename
// survives a power loss.
[[nodiscard]] result<void> sync_directory(const std::filesystem::path& directory);

// Replaces `target` with `bytes`: write a temporary file beside it, flush it,
// rename it over the target, flush the folder. The new file has permission
// bits `mode`. On failure the target is untouched and the temporary removed.
[[nodiscard]] result<void> replace_file_durably(const std::filesystem::path& target,
                                                std::span<const std::uint8_t> bytes, mode_t mode);

// Creates `target` with `bytes` only if nothing exists at that name, with the
// same guarantee: the name appears complete or not at all (written to a
// temporary file first, then linked to the name, which fails if it exists).
// Answers false when something was already there, which is left untouched.
[[nodiscard]] result<bool> create_file_exclusively(const std::filesystem::path& target,
                                                   std::span<const std::uint8_t> bytes, mode_t mode);

// Reads a whole regular file. Answers nullopt when nothing exists at the
// name; refuses a file above `limit` bytes and a symbolic link.
[[nodiscard]] result<std::optional<std::vector<std::uint8_t>>> read_file_limited(const std::filesystem::path& path,
                                                                                 std::size_t limit);
// The same, into a string.
[[nodiscard]] result<std::optional<std::string>> read_file_limited_as_string(const std::filesystem::path& path,
                                                                             std::size_t limit);

}  // namespace deskhost
