/*
 * Checks a database name in a fixed order, prefix first and length last, and returns the part
 * after the prefix unchanged. The first rule broken decides the error, which quotes the full name
 * as given. "sqlite:app.db" gives "app.db", while "sqlite:a/b.db" is refused for its separator.
 */
#include "services/sql/database_name.hpp"

#include <string>

namespace deskhost {

namespace {

constexpr std::string_view sqlite_prefix = "sqlite:";
// Longest file name common file systems accept in one path component.
constexpr std::size_t max_file_name = 255;

result<std::string> refuse(std::string_view db, std::string_view why) {
    std::string message = "sql: invalid database name \"";
    message.append(db).append("\": ").append(why);
    return fail(error_category::invalid_argument, std::move(message));
}

}  // namespace

result<std::string> parse_database_name(std::string_view db) {
    if (!db.starts_with(sqlite_prefix)) {
        return refuse(db, "only \"sqlite:{file}\" databases are supported");
    }
    std::string_view file = db.substr(sqlite_prefix.size());
    if (file.empty()) {
        return refuse(db, "the file name is empty");
    }
    if (file == "." || file == "..") {
        return refuse(db, "the file name must not be \".\" or \"..\"");
    }
    // ":" too: on Windows "C:x" is drive-relative and "a:b" an alternate stream.
    if (file.find_first_of("/\\:") != std::string_view::npos) {
        return refuse(db, "the file name must not contain path separators or \":\"");
    }
    for (char c : file) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            return refuse(db, "the file name must not contain control characters");
        }
    }
    // Counts bytes, not characters: 255 pass and 256 are refused. The message repeats the number
    // as text, so change both together.
    if (file.size() > max_file_name) {
        return refuse(db, "the file name is longer than 255 bytes");
    }
    return std::string(file);
}

}  // namespace deskhost
