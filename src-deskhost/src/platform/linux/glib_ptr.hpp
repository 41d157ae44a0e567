#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <utility>

namespace deskhost::gtk {

// Owning reference to a GObject. `adopt` takes over a reference the caller
// already owns (the result of *_new); `retain` adds one (a borrowed pointer).
// GTK widgets start floating and are owned by their container: never wrap a
// widget that a container owns.
template <typename T>
class object_ptr {
public:
    object_ptr() = default;
    static object_ptr adopt(T* raw) { return object_ptr(raw); }
    static object_ptr retain(T* raw) {
        if (raw != nullptr) {
            g_object_ref(raw);
        }
        return object_ptr(raw);
    }
    object_ptr(const object_ptr& other) : object_ptr(retain(other.m_raw)) {}
    object_ptr(object_ptr&& other) noexcept : m_raw(std::exchange(other.m_raw, nullptr)) {}
    object_ptr& operator=(object_ptr other) noexcept {
        std::swap(m_raw, other.m_raw);
        return *this;
    }
    ~object_ptr() {
        if (m_raw != nullptr) {
            g_object_unref(m_raw);
        }
    }
    [[nodiscard]] T* get() const { return m_raw; }
    explicit operator bool() const { return m_raw != nullptr; }

private:
    explicit object_ptr(T* raw) : m_raw(raw) {}
    T* m_raw = nullptr;
};

struct g_free_deleter {
    void operator()(void* p) const noexcept { g_free(p); }
};
using gchar_ptr = std::unique_ptr<gchar, g_free_deleter>;

struct g_error_deleter {
    void operator()(GError* e) const noexcept { g_error_free(e); }
};
using error_ptr = std::unique_ptr<GError, g_error_deleter>;

// Wraps a GError** out-parameter: `call(…, err.out())`, then read `err`.
class error_out {
public:
    GError** out() { return &m_raw; }
    [[nodiscard]] error_ptr take() { return error_ptr(std::exchange(m_raw, nullptr)); }
    explicit operator bool() const { return m_raw != nullptr; }
    [[nodiscard]] const char* message() const { return m_raw != nullptr ? m_raw->message : ""; }
    error_out() = default;
    error_out(const error_out&) = delete;
    error_out& operator=(const error_out&) = delete;
    ~error_out() {
        if (m_raw != nullptr) {
            g_error_free(m_raw);
        }
    }

private:
    GError* m_raw = nullptr;
};

}  // namespace deskhost::gtk
