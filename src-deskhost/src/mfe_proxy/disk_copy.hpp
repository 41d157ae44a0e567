#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.hpp"

namespace deskhost::mfe_proxy {

// One stored answer: what a fallback serves.
struct stored_file {
    int status = 200;
    std::string content_type;
    std::string body;
};

// The meta record "{key}.meta.json": compact JSON, keys in this order:
//   {"status":200,"content_type":"application/javascript","body_length":N,"body_sha256":"<hex>","url":"<url>"}
// `status` and `content_type` are required; the two body keys tie the record
// to exactly one body, and `url` to the normalised URL it was fetched from.
struct meta_record {
    std::uint16_t status = 0;
    std::string content_type;
    std::optional<std::uint64_t> body_length;
    std::optional<std::string> body_sha256;
    std::optional<std::string> url;
};

[[nodiscard]] std::string encode_meta(int status, std::string_view content_type, std::string_view body,
                                      std::string_view url);
// Accepts whitespace around the value and ignores unknown keys.
[[nodiscard]] result<meta_record> decode_meta(std::string_view text);
[[nodiscard]] std::string sha256_hex(std::string_view bytes);

// The offline copy of fetched files: two files per key in one folder,
// "{key}.meta.json" and "{key}.body".
//
// Keeping the pair consistent:
// - A store writes both files under temporary names, flushes each to the
//   disk, then renames them over the old pair (meta first) and flushes the
//   folder. Readers therefore only ever see complete files.
// - A process killed between the two renames leaves a new meta record beside
//   the old body (or the reverse). The meta record carries the body's length
//   and SHA-256, and `load` refuses a body that does not match: such a pair
//   counts as no usable copy, so a fallback never serves one body with another
//   body's status and type.
// - Within the process, the renames of a key and the reads of its pair hold
//   the same lock, so concurrent writers of one URL each replace the pair
//   whole and a reader never sees half of a replacement.
// - If either temporary file cannot be written, neither is renamed: the old
//   pair stays as it was.
// A meta record without the two body keys (hand-written, or from an older
// version) is still read, as before; every record this code writes has them.
//
// Whose copy it is: the key is a 64-bit FNV-1a of the URL, which is not
// collision-resistant, so a second allowed URL can be made to share the key
// of the first. A pair is therefore served only for the URL its record names.
// A copy of another URL is no copy; so is a record that names no URL (written
// by an older version): it cannot be told apart from a colliding URL's copy,
// and serving it could run foreign code with every grant of the page. Such a
// URL has no offline copy until its next successful fetch writes one.
class disk_copy {
public:
    explicit disk_copy(std::filesystem::path folder, std::size_t max_body_bytes);

    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
    [[nodiscard]] std::filesystem::path meta_path(std::string_view key) const;
    [[nodiscard]] std::filesystem::path body_path(std::string_view key) const;

    // Replaces the pair of `key` with `file`, fetched from `url`. Returns the
    // lines to report on standard error, one per failed file ("mfeproxy: falha
    // ao gravar cache meta {path}: {error}" or "... body ..."); empty on success.
    [[nodiscard]] std::vector<std::string> store(std::string_view key, std::string_view url,
                                                 const stored_file& file) const;

    // The copy of `url` under `key`, checked; any missing, unreadable,
    // malformed or mismatched part, or a record of another URL or of none, is
    // an error.
    [[nodiscard]] result<stored_file> load(std::string_view key, std::string_view url) const;

private:
    std::filesystem::path m_folder;
    std::size_t m_max_body_bytes;
};

}  // namespace deskhost::mfe_proxy
