/*
 * Keeps fetched files on disk as a body plus a JSON record describing it, and reads them back only
 * when the two agree. Storing derives the record from the body, writes both under temporary names
 * and renames them under a lock; loading reads both under the same lock, then decodes and checks
 * them after releasing it. The lock is picked by folder and key, not held by the object, so
 * separate disk_copy objects on one folder still exclude each other.
 */
#include "mfe_proxy/disk_copy.hpp"

#include <array>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "mfe_proxy/cache_key.hpp"
#include "support/durable_file.hpp"
#include "support/owner_only.hpp"

namespace deskhost::mfe_proxy {

namespace {

constexpr std::size_t max_meta_bytes = std::size_t{64} * 1024;

// Locks shared by every disk_copy of the process, picked by folder and key.
std::mutex& lock_for(const std::filesystem::path& folder, std::string_view key) {
    // Two keys may land on the same one of the 64 mutexes, which only makes one wait for the
    // other. Neither store nor load holds two at once, so the stripes need no locking order.
    static std::array<std::mutex, 64> stripes;
    return stripes[fnv1a64(folder.native() + "/" + std::string(key)) % stripes.size()];
}

// The reader reports failure and absence separately: an error in the outer result, an empty
// optional for a file that is not there. Both become errors here, so the caller has one thing to
// test.
result<std::string> read_existing(const std::filesystem::path& path, std::size_t limit) {
    auto bytes = read_file_limited_as_string(path, limit);
    if (!bytes) {
        return fail(bytes.error());
    }
    if (!*bytes) {
        return fail(error_category::not_found, path.string() + " does not exist");
    }
    return std::move(**bytes);
}

tl::unexpected<error> bad_meta(std::string what) {
    return fail(error_category::invalid_argument, "meta record " + std::move(what));
}

}  // namespace

// Each byte gives two digits, high half first: 0xA7 becomes "a7", so the 32-byte digest is 64
// characters long.
std::string sha256_hex(std::string_view bytes) {
    static const int ready = sodium_init();  // idempotent; < 0 only without a random source
    (void)ready;
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (unsigned char b : digest) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// The ordered JSON type keeps the keys as inserted. Length and digest are computed from the body
// passed in, so they cannot disagree with it.
std::string encode_meta(int status, std::string_view content_type, std::string_view body, std::string_view url) {
    nlohmann::ordered_json meta;
    meta["status"] = status;
    meta["content_type"] = std::string(content_type);
    meta["body_length"] = body.size();
    meta["body_sha256"] = sha256_hex(body);
    meta["url"] = std::string(url);
    // Indent -1 gives one compact line. Invalid UTF-8 in the content type or URL is replaced
    // instead of making dump throw.
    return meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

result<meta_record> decode_meta(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, tested below, rather than a
    // throw.
    const nlohmann::json meta = nlohmann::json::parse(text, nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
        return bad_meta("is not a JSON object");
    }
    const auto status = meta.find("status");
    // The range is tested on 64 bits before narrowing to 16; otherwise 65736 would be stored as
    // 200. An unsigned number above the signed range converts to a negative one and is refused
    // too.
    if (status == meta.end() || !status->is_number_integer() || status->get<std::int64_t>() < 0 ||
        status->get<std::int64_t>() > 65535) {
        return bad_meta("has no status 0..65535");
    }
    const auto content_type = meta.find("content_type");
    if (content_type == meta.end() || !content_type->is_string()) {
        return bad_meta("has no content_type");
    }
    meta_record record;
    record.status = static_cast<std::uint16_t>(status->get<std::int64_t>());
    record.content_type = content_type->get<std::string>();
    // From here on a key may be absent, but one present with the wrong type spoils the whole
    // record. A body_length of -1 is not unsigned, so it is refused.
    if (const auto length = meta.find("body_length"); length != meta.end()) {
        if (!length->is_number_unsigned()) {
            return bad_meta("has a malformed body_length");
        }
        record.body_length = length->get<std::uint64_t>();
    }
    if (const auto digest = meta.find("body_sha256"); digest != meta.end()) {
        if (!digest->is_string()) {
            return bad_meta("has a malformed body_sha256");
        }
        record.body_sha256 = digest->get<std::string>();
    }
    if (const auto url = meta.find("url"); url != meta.end()) {
        if (!url->is_string()) {
            return bad_meta("has a malformed url");
        }
        record.url = url->get<std::string>();
    }
    return record;
}

disk_copy::disk_copy(std::filesystem::path folder, std::size_t max_body_bytes)
    : m_folder(std::move(folder)), m_max_body_bytes(max_body_bytes) {}

std::filesystem::path disk_copy::meta_path(std::string_view key) const {
    return m_folder / (std::string(key) + ".meta.json");
}

std::filesystem::path disk_copy::body_path(std::string_view key) const {
    return m_folder / (std::string(key) + ".body");
}

std::vector<std::string> disk_copy::store(std::string_view key, std::string_view url, const stored_file& file) const {
    const std::filesystem::path meta = meta_path(key);
    const std::filesystem::path body = body_path(key);
    const auto meta_failure = [&](const error& e) {
        return "mfeproxy: falha ao gravar cache meta " + meta.string() + ": " + system_text(e);
    };
    const auto body_failure = [&](const error& e) {
        return "mfeproxy: falha ao gravar cache body " + body.string() + ": " + system_text(e);
    };
    // Does nothing when the temporary was not created. A failed removal is ignored, because the
    // failure that led here is already being reported.
    const auto discard = [](const result<std::filesystem::path>& temp) {
        if (temp) {
            std::error_code ignored;
            std::filesystem::remove(*temp, ignored);
        }
    };

    std::vector<std::string> failures;
    const result<std::filesystem::path> meta_temp = write_temporary_beside(
        meta, bytes_of(encode_meta(file.status, file.content_type, file.body, url)), owner_only_file_mode);
    if (!meta_temp) {
        failures.push_back(meta_failure(meta_temp.error()));
    }
    // Tried even when the meta temporary failed, so that each file's failure gets its own line.
    const result<std::filesystem::path> body_temp =
        write_temporary_beside(body, bytes_of(file.body), owner_only_file_mode);
    if (!body_temp) {
        failures.push_back(body_failure(body_temp.error()));
    }
    if (!failures.empty()) {
        discard(meta_temp);
        discard(body_temp);
        return failures;
    }

    {
        // Taken only now, so the slow writes and flushes above do not hold up readers or writers
        // of the same stripe.
        const std::lock_guard lock(lock_for(m_folder, key));
        if (auto renamed = rename_file(*meta_temp, meta); !renamed) {
            failures.push_back(meta_failure(renamed.error()));
            // Neither final file has changed yet, so dropping both temporaries leaves the old pair
            // intact.
            discard(meta_temp);
            discard(body_temp);
            return failures;
        }
        if (auto renamed = rename_file(*body_temp, body); !renamed) {
            // The new meta record now stands beside the old body; its digest
            // keeps a fallback from serving the two together.
            failures.push_back(body_failure(renamed.error()));
            // Only the body's temporary is left to remove; the meta one has already been renamed
            // into place.
            discard(body_temp);
            return failures;
        }
    }
    // A failure here is reported, but both renames stay in effect.
    if (auto synced = sync_directory(m_folder); !synced) {
        failures.push_back(body_failure(synced.error()));
    }
    return failures;
}

result<stored_file> disk_copy::load(std::string_view key, std::string_view url) const {
    result<std::string> meta_text;
    result<std::string> body;
    {
        const std::lock_guard lock(lock_for(m_folder, key));
        meta_text = read_existing(meta_path(key), max_meta_bytes);
        if (!meta_text) {
            return fail(meta_text.error());
        }
        body = read_existing(body_path(key), m_max_body_bytes);
        if (!body) {
            return fail(body.error());
        }
    }
    result<meta_record> meta = decode_meta(*meta_text);
    if (!meta) {
        return fail(meta.error());
    }
    if (!meta->url) {
        return fail(error_category::not_found,
                    "meta record names no URL; the copy cannot be told apart from "
                    "another URL's with the same key");
    }
    if (*meta->url != url) {
        return fail(error_category::not_found, "the copy under this key belongs to another URL");
    }
    // An absent key skips its check. The length goes first because it is cheap: a body of 90 bytes
    // against a recorded 100 is refused without hashing.
    if ((meta->body_length && *meta->body_length != body->size()) ||
        (meta->body_sha256 && *meta->body_sha256 != sha256_hex(*body))) {
        return fail(error_category::io, "body does not match its meta record");
    }
    return stored_file{meta->status, std::move(meta->content_type), std::move(*body)};
}

}  // namespace deskhost::mfe_proxy
