#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace deskhost {

// Path text operations with the semantics web developers know from Node's
// `path.posix` (the page's path calls are written against them): pure
// functions on text, touching no file system. Backslashes are ordinary
// characters on this platform.
[[nodiscard]] std::string path_normalize(std::string_view path);
[[nodiscard]] std::string path_join(std::span<const std::string> parts);
// Resolves right to left until a part is absolute; relative results are
// taken from `cwd`. The answer is absolute and has no trailing "/".
[[nodiscard]] std::string path_resolve(std::span<const std::string> parts, std::string_view cwd);
[[nodiscard]] std::string path_dirname(std::string_view path);
// The last part of `path`; `ext`, when it ends that part, is removed.
[[nodiscard]] std::string path_basename(std::string_view path, std::optional<std::string_view> ext = std::nullopt);
[[nodiscard]] std::string path_extname(std::string_view path);
[[nodiscard]] bool path_is_absolute(std::string_view path);

}  // namespace deskhost
