/*
 * Turns vault contents into the bytes of an encrypted snapshot file and back, without touching the
 * disk. seal_snapshot flattens the clients into length-prefixed fields, writes the header,
 * encrypts with that header as associated data and appends a checksum. open_snapshot goes the
 * other way and runs its checks in a fixed order, so that each kind of failure gets its own code.
 * The offsets below are shared by both directions, so a change to the layout has to go with a new
 * format version.
 */
#include "services/vault/vault_snapshot.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include <sodium.h>

namespace deskhost {

namespace {

constexpr std::string_view magic = "PARTI";
constexpr std::size_t version_at = 5;
constexpr std::size_t fingerprint_at = 7;
constexpr std::size_t fingerprint_size = 16;
constexpr std::size_t key_check_at = fingerprint_at + fingerprint_size;
constexpr std::size_t key_check_size = 16;
constexpr std::size_t nonce_at = key_check_at + key_check_size;
constexpr std::size_t nonce_size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t ciphertext_at = nonce_at + nonce_size;
constexpr std::size_t tag_size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t checksum_size = 32;
// 63 + 16 + 32 = 111 bytes, the size with an empty plaintext. open_snapshot relies on this bound
// so that its size subtractions cannot wrap below zero.
constexpr std::size_t minimum_size = ciphertext_at + tag_size + checksum_size;
// This text is part of the format: with any other text, existing snapshots would be reported as
// having a wrong password.
constexpr std::string_view key_check_text = "deskhost vault key check v3";

// Stops the build if a changed size would move the ciphertext away from the documented offset.
static_assert(nonce_at + nonce_size == 63);

using fingerprint = std::array<std::uint8_t, fingerprint_size>;

// Needs no key, so a different salt can be recognised without knowing whether the password was
// right.
fingerprint salt_fingerprint(const vault_salt& salt) {
    fingerprint out{};
    crypto_generichash(out.data(), out.size(), salt.data(), salt.size(), nullptr, 0);
    return out;
}

// The vault key is the hash key here, so the result shows whether a key matches without decrypting
// anything.
fingerprint key_check(const vault_key& key) {
    fingerprint out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(key_check_text.data()),
                       key_check_text.size(), key.data(), vault_key::size);
    return out;
}

// Unkeyed, so it only detects accidental damage; deliberate changes are caught by the cipher's
// tag.
std::array<std::uint8_t, checksum_size> checksum(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, checksum_size> out{};
    crypto_generichash(out.data(), out.size(), bytes.data(), bytes.size(), nullptr, 0);
    return out;
}

// Lowest byte first: 258 is written as 02 01 00 00.
void put_u32(secure_bytes& out, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put_text(secure_bytes& out, std::string_view text) {
    put_u32(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// The maps are ordered, so equal contents give equal bytes. One client "a" without records takes 4
// bytes for the client count, 4 + 1 for the name and 4 for the record count, 13 in all.
secure_bytes encode_contents(const vault_clients& clients) {
    secure_bytes out;
    put_u32(out, clients.size());
    for (const auto& [name, records] : clients) {
        put_text(out, name);
        put_u32(out, records.size());
        for (const auto& [key, value] : records) {
            put_text(out, key);
            put_u32(out, value.size());
            out.insert(out.end(), value.begin(), value.end());
        }
    }
    return out;
}

// Bounds-checked reader over decrypted contents.
class contents_reader {
public:
    explicit contents_reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Builds the value from the highest byte down, so 02 01 00 00 gives 0, 0, 1 and then 258. With
    // fewer than four bytes left it consumes nothing.
    std::optional<std::uint32_t> u32() {
        if (m_bytes.size() < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | m_bytes[static_cast<std::size_t>(i)];
        }
        m_bytes = m_bytes.subspan(4);
        return value;
    }
    // The length comes from the data, so it is compared with what is left before the span is cut:
    // a length of 5 with 3 bytes left gives nullopt. The result is a view into the decrypted
    // buffer and must be copied to outlive it.
    std::optional<std::span<const std::uint8_t>> take_sized() {
        auto size = u32();
        if (!size || *size > m_bytes.size()) {
            return std::nullopt;
        }
        auto out = m_bytes.first(*size);
        m_bytes = m_bytes.subspan(*size);
        return out;
    }
    [[nodiscard]] bool at_end() const { return m_bytes.empty(); }

private:
    std::span<const std::uint8_t> m_bytes;
};

std::string to_text(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives nullopt as soon as the structure does not fit; no partial contents are returned.
std::optional<vault_clients> decode_contents(std::span<const std::uint8_t> bytes) {
    contents_reader reader(bytes);
    vault_clients clients;
    auto client_count = reader.u32();
    if (!client_count) {
        return std::nullopt;
    }
    // The counts are only loop limits and reserve no memory, so an absurd count ends at the first
    // read that runs out of bytes.
    for (std::uint32_t c = 0; c < *client_count; ++c) {
        auto name = reader.take_sized();
        // A failed name leaves record_count empty too, so one test covers both reads. The key and
        // value below work the same way.
        auto record_count = name ? reader.u32() : std::nullopt;
        if (!record_count) {
            return std::nullopt;
        }
        vault_records& records = clients[to_text(*name)];
        for (std::uint32_t r = 0; r < *record_count; ++r) {
            auto key = reader.take_sized();
            auto value = key ? reader.take_sized() : std::nullopt;
            if (!value) {
                return std::nullopt;
            }
            records[to_text(*key)] = secure_bytes(value->begin(), value->end());
        }
    }
    // Bytes left after the last record mean the counts and the data disagree, so the contents are
    // refused.
    if (!reader.at_end()) {
        return std::nullopt;
    }
    return clients;
}

// Puts the reason into the error's code. The unexpected value converts to the result type of the
// caller.
tl::unexpected<error> refuse(snapshot_failure why, std::string message) {
    return fail(error_category::crypto, "vault: " + std::move(message) + "; the file was left untouched",
                static_cast<int>(why));
}

}  // namespace

std::vector<std::uint8_t> seal_snapshot(const vault_clients& clients, const vault_key& key, const vault_salt& salt) {
    const secure_bytes plain = encode_contents(clients);
    std::vector<std::uint8_t> file(ciphertext_at + plain.size() + tag_size + checksum_size);
    std::copy(magic.begin(), magic.end(), file.begin());
    file[version_at] = static_cast<std::uint8_t>(snapshot_format_version & 0xFF);
    file[version_at + 1] = static_cast<std::uint8_t>(snapshot_format_version >> 8);
    const fingerprint salt_print = salt_fingerprint(salt);
    std::copy(salt_print.begin(), salt_print.end(), file.begin() + fingerprint_at);
    const fingerprint check = key_check(key);
    std::copy(check.begin(), check.end(), file.begin() + key_check_at);
    // Must be fresh for every save: using a nonce twice with one key would break the cipher's
    // protection.
    randombytes_buf(file.data() + nonce_at, nonce_size);

    unsigned long long sealed_size = 0;
    // The first 63 bytes are authenticated along with the contents, so the whole header, nonce
    // included, must be in place before this call. Changing any of them later makes decryption
    // fail.
    crypto_aead_xchacha20poly1305_ietf_encrypt(file.data() + ciphertext_at, &sealed_size, plain.data(), plain.size(),
                                               file.data(), ciphertext_at, nullptr, file.data() + nonce_at, key.data());
    // The sealed size is the plaintext plus the 16-byte tag, so 13 bytes of contents end at 63 +
    // 29 = 92 and the checksum follows there.
    const std::size_t body_end = ciphertext_at + static_cast<std::size_t>(sealed_size);
    const auto sum = checksum(std::span(file).first(body_end));
    std::copy(sum.begin(), sum.end(), file.begin() + static_cast<std::ptrdiff_t>(body_end));
    return file;
}

result<vault_clients> open_snapshot(std::span<const std::uint8_t> file, const vault_key& key, const vault_salt& salt,
                                    const std::string& label) {
    // The size test must come first, because std::equal reads five bytes of the file.
    if (file.size() < version_at || !std::equal(magic.begin(), magic.end(), file.begin())) {
        return refuse(snapshot_failure::not_a_snapshot, label + " is not a vault snapshot (no \"PARTI\" header)");
    }
    if (file.size() < version_at + 2) {
        return refuse(snapshot_failure::damaged, label + " is damaged (cut short after its header)");
    }
    const unsigned version = file[version_at] | (static_cast<unsigned>(file[version_at + 1]) << 8);
    // Tested before the minimum size and the checksum, since those belong to this version's layout
    // and a file of another version need not follow it.
    if (version != snapshot_format_version) {
        return refuse(snapshot_failure::unsupported_version,
                      label + " uses snapshot format version " + std::to_string(version) +
                          "; this host reads version " + std::to_string(snapshot_format_version));
    }
    if (file.size() < minimum_size) {
        return refuse(snapshot_failure::damaged, label + " is damaged (too short)");
    }
    const std::size_t body_end = file.size() - checksum_size;
    // Runs before the salt and key comparisons, so a flipped bit in either field is reported as
    // damage and not as another salt or a wrong password.
    const auto sum = checksum(file.first(body_end));
    if (sodium_memcmp(sum.data(), file.data() + body_end, checksum_size) != 0) {
        return refuse(snapshot_failure::damaged, label + " is damaged (checksum mismatch)");
    }
    // Must precede the key check: another salt gives another key even for the right password, and
    // the user would be told the password is wrong.
    const fingerprint salt_print = salt_fingerprint(salt);
    if (!std::equal(salt_print.begin(), salt_print.end(), file.begin() + fingerprint_at)) {
        return refuse(snapshot_failure::other_salt,
                      label +
                          " was sealed with another salt file; the salt was replaced or deleted, so this "
                          "vault cannot be opened");
    }
    const fingerprint check = key_check(key);
    if (sodium_memcmp(check.data(), file.data() + key_check_at, key_check_size) != 0) {
        return refuse(snapshot_failure::wrong_password, "wrong password for " + label);
    }
    // A 124-byte file has body_end 92, sealed_size 29 and room for 13 bytes of plaintext. The
    // minimum size checked above ensures at least the tag is there.
    const std::size_t sealed_size = body_end - ciphertext_at;
    secure_bytes plain(sealed_size - tag_size);
    unsigned long long plain_size = 0;
    // Verifies the tag over ciphertext and header; a non-zero result means nothing was
    // authenticated, so the buffer is not decoded.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plain_size, nullptr, file.data() + ciphertext_at,
                                                   sealed_size, file.data(), ciphertext_at, file.data() + nonce_at,
                                                   key.data()) != 0) {
        return refuse(snapshot_failure::damaged, label + " is damaged (authentication failed)");
    }
    auto clients = decode_contents(std::span(plain).first(static_cast<std::size_t>(plain_size)));
    if (!clients) {
        return refuse(snapshot_failure::damaged, label + " is damaged (malformed contents)");
    }
    return std::move(*clients);
}

}  // namespace deskhost
