#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "support/error.hpp"
#include "support/handle.hpp"

namespace deskhost {

struct execute_outcome {
    std::int64_t rows_affected = 0;
    std::int64_t last_insert_id = 0;
};

// One open SQLite database file. Not thread-safe: the SQL service gives each
// connection a single worker thread, which also keeps statements in order.
class sqlite_connection {
public:
    // Opens or creates `file` (its directory must exist; a new file is
    // owner-only, and so are its journal files) with WAL journaling,
    // a busy timeout, synchronous=FULL so a committed statement survives a power
    // loss, foreign keys on, and no way for SQL to reach other files.
    [[nodiscard]] static result<sqlite_connection> open(const std::filesystem::path& file);

    // Runs one statement to completion with `values` bound to its parameters.
    [[nodiscard]] result<execute_outcome> execute(std::string_view sql, const nlohmann::json& values);
    // Runs one statement and returns its rows as objects keyed by column name.
    [[nodiscard]] result<nlohmann::json> select(std::string_view sql, const nlohmann::json& values);

private:
    using db_handle = handle<sqlite3, sqlite3_close_v2>;
    using statement_handle = handle<sqlite3_stmt, sqlite3_finalize>;

    explicit sqlite_connection(db_handle db) : m_db(std::move(db)) {}

    [[nodiscard]] result<statement_handle> prepare(std::string_view sql, const nlohmann::json& values);
    [[nodiscard]] error last_error(std::string_view what) const;

    db_handle m_db;
};

}  // namespace deskhost
