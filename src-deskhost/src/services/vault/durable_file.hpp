#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "support/error.hpp"

namespace deskhost {

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old file or the new one, complete: write a temporary file beside it,
// flush it to the disk, rename it over the target, then flush the directory so
// the rename itself survives a power loss. The file is readable by the owner
// only. On failure the target is untouched and the temporary file removed.
[[nodiscard]] result<void> replace_file_durably(const std::filesystem::path& target,
                                                std::span<const std::uint8_t> bytes);

// Creates `target` with `bytes` only if nothing exists at that name, with the
// same guarantee: the name appears complete or not at all (written to a
// temporary file first, then linked to the name, which fails if it exists).
// Answers false when something was already there, which is left untouched.
[[nodiscard]] result<bool> create_file_exclusively(const std::filesystem::path& target,
                                                   std::span<const std::uint8_t> bytes);

// Reads a whole regular file without following a symbolic link at its name.
// Answers nullopt when the file does not exist; refuses files above `limit`.
[[nodiscard]] result<std::optional<std::vector<std::uint8_t>>> read_file_limited(const std::filesystem::path& path,
                                                                                 std::size_t limit);

}  // namespace deskhost
