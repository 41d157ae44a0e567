#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <sodium.h>

namespace deskhost {

// An allocator that wipes memory before giving it back, so record values and
// decrypted snapshots do not linger in freed heap blocks (including the old
// blocks a growing vector leaves behind).
template <typename T>
struct zeroing_allocator {
    using value_type = T;

    zeroing_allocator() = default;
    template <typename U>
    zeroing_allocator(const zeroing_allocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return std::allocator<T>{}.allocate(count); }
    void deallocate(T* ptr, std::size_t count) noexcept {
        sodium_memzero(ptr, count * sizeof(T));
        std::allocator<T>{}.deallocate(ptr, count);
    }

    template <typename U>
    bool operator==(const zeroing_allocator<U>&) const noexcept {
        return true;
    }
};

// Bytes that hold a secret: record values, snapshot plaintext.
using secure_bytes = std::vector<std::uint8_t, zeroing_allocator<std::uint8_t>>;

// Wipes a string that held a secret (a password copied out of a call's
// arguments) before it is destroyed.
inline void wipe(std::string& text) noexcept {
    sodium_memzero(text.data(), text.size());
    text.clear();
}

// The 32-byte vault key. Kept in libsodium's guarded allocation (locked in
// memory so it is not swapped out, wiped when freed), movable, never copied.
class vault_key {
public:
    static constexpr std::size_t size = 32;

    // sodium_init is idempotent and thread-safe; sodium_malloc needs it.
    vault_key() : m_bytes(sodium_init() < 0 ? nullptr : static_cast<std::uint8_t*>(sodium_malloc(size))) {
        if (m_bytes == nullptr) {
            throw std::bad_alloc();
        }
        sodium_memzero(m_bytes, size);
    }
    ~vault_key() { sodium_free(m_bytes); }
    vault_key(vault_key&& other) noexcept : m_bytes(std::exchange(other.m_bytes, nullptr)) {}
    vault_key& operator=(vault_key&& other) noexcept {
        std::swap(m_bytes, other.m_bytes);
        return *this;
    }
    vault_key(const vault_key&) = delete;
    vault_key& operator=(const vault_key&) = delete;

    [[nodiscard]] std::uint8_t* data() noexcept { return m_bytes; }
    [[nodiscard]] const std::uint8_t* data() const noexcept { return m_bytes; }
    [[nodiscard]] std::span<const std::uint8_t, size> bytes() const noexcept {
        return std::span<const std::uint8_t, size>(m_bytes, size);
    }
    // Constant time, so a comparison does not tell how many bytes matched.
    [[nodiscard]] bool same_as(const vault_key& other) const noexcept {
        return sodium_memcmp(m_bytes, other.m_bytes, size) == 0;
    }

private:
    std::uint8_t* m_bytes;
};

using vault_salt = std::array<std::uint8_t, 32>;

}  // namespace deskhost
