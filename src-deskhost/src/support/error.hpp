#pragma once

#include <string>
#include <system_error>
#include <utility>

#include <tl/expected.hpp>

namespace deskhost {

// Where an error comes from. The category travels with the error so a caller can
// tell a refused argument from a failed disk write without parsing text.
enum class error_category {
    invalid_argument,  // the caller sent something unusable
    not_allowed,       // refused by a grant, scope or allow-list
    not_found,         // the thing named does not exist
    io,                // file system or stream
    network,           // transport failures (libcurl)
    database,          // SQLite
    crypto,            // key derivation, sealing, opening
    platform,          // the windowing / web-view layer
    internal,          // a broken invariant; a bug
};

// An error value: category, the library's own code where it has one (errno,
// CURLcode, SQLite result code) and a human-readable message.
struct error {
    error_category category = error_category::internal;
    int code = 0;
    std::string message;
};

// g++ 12 has no <expected> in C++20; tl::expected has the same members, so the
// switch to std::expected is one alias.
template <typename T = void>
using result = tl::expected<T, error>;

inline tl::unexpected<error> fail(error_category category, std::string message, int code = 0) {
    return tl::unexpected<error>(error{category, code, std::move(message)});
}

inline tl::unexpected<error> fail(error err) {
    return tl::unexpected<error>(std::move(err));
}

// The operating system's own text for a file-system error that carries an
// error number, for messages that name the file themselves; the message of
// any other error.
inline std::string system_text(const error& err) {
    return err.category == error_category::io && err.code != 0 ? std::system_category().message(err.code) : err.message;
}

}  // namespace deskhost
