#include "services/sql/sqlite_connection.hpp"

#include <string>
#include <utility>

#include "services/sql/statement_values.hpp"
#include "support/owner_only.hpp"

namespace deskhost {

namespace {

using json = nlohmann::json;

// Long enough to ride out another connection's checkpoint or write burst
// without failing the page's statement, short enough to surface a stuck lock.
constexpr int busy_timeout_ms = 5000;

error sqlite_error(sqlite3* db, std::string_view what, int rc) {
    std::string message = "sql: ";
    message.append(what).append(": ");
    message.append(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    message.append(" (SQLite code ").append(std::to_string(code)).append(")");
    return error{error_category::database, code, std::move(message)};
}

result<void> run_pragma(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return fail(error_category::database, std::string("sql: ") + sql + " failed: " + text, rc);
    }
    return {};
}

// Closes the doors through which SQL text could touch files other than this
// database: ATTACH and VACUUM INTO (attaching needs a free slot, and there are
// none), extension loading, and schema tricks that defensive mode blocks.
result<void> confine(sqlite3* db) {
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    int unused = 0;
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &unused) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &unused) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &unused) != SQLITE_OK) {
        return fail(sqlite_error(db, "cannot configure the connection", SQLITE_ERROR));
    }
    return {};
}

}  // namespace

result<sqlite_connection> sqlite_connection::open(const std::filesystem::path& file) {
    // SQLite would create a new database with the process's default mode; its
    // journal, WAL and shared-memory files take the database's mode, so
    // creating the database owner-only first closes all of them.
    if (auto created = create_owner_only_file(file); !created) {
        return fail(error_category::database, "sql: cannot open " + file.string() + ": " + system_text(created.error()),
                    created.error().code);
    }
    sqlite3* raw = nullptr;
    // NOFOLLOW: the database name is a plain file in our directory; a symbolic
    // link planted there must not redirect writes elsewhere.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    db_handle db(raw);
    if (rc != SQLITE_OK) {
        return fail(sqlite_error(db.get(), "cannot open " + file.string(), rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    if (auto confined = confine(db.get()); !confined) {
        return fail(confined.error());
    }
    sqlite3_busy_timeout(db.get(), busy_timeout_ms);
    for (const char* pragma : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;", "PRAGMA foreign_keys=ON;"}) {
        if (auto done = run_pragma(db.get(), pragma); !done) {
            return fail(done.error());
        }
    }
    return sqlite_connection(std::move(db));
}

error sqlite_connection::last_error(std::string_view what) const {
    return sqlite_error(m_db.get(), what, SQLITE_ERROR);
}

result<sqlite_connection::statement_handle> sqlite_connection::prepare(std::string_view sql, const json& values) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
        return fail(last_error("cannot prepare the statement"));
    }
    statement_handle stmt(raw);
    if (!stmt) {
        return fail(error_category::invalid_argument, "sql: the query holds no statement");
    }
    // One call runs one statement: values bind to that statement only, and a
    // second statement smuggled after a ";" must not run unseen.
    const char* end = sql.data() + sql.size();
    const char* rest = tail;
    while (rest != nullptr && rest < end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), rest, static_cast<int>(end - rest), &extra, &next) != SQLITE_OK) {
            return fail(last_error("cannot prepare the statement"));
        }
        statement_handle extra_stmt(extra);
        if (extra_stmt) {
            return fail(error_category::invalid_argument,
                        "sql: the query holds more than one statement; send one statement per call");
        }
        if (next == rest) {
            break;
        }
        rest = next;
    }
    if (auto bound = bind_statement_values(stmt.get(), values); !bound) {
        return fail(bound.error());
    }
    return stmt;
}

result<execute_outcome> sqlite_connection::execute(std::string_view sql, const json& values) {
    auto stmt = prepare(sql, values);
    if (!stmt) {
        return fail(stmt.error());
    }
    const sqlite3_int64 total_before = sqlite3_total_changes64(m_db.get());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        return fail(last_error("the statement failed"));
    }
    // sqlite3_changes64 keeps the count of the last INSERT/UPDATE/DELETE, so a
    // CREATE TABLE after an insert would report the insert's rows; only count
    // it when this statement changed something.
    const bool changed = sqlite3_total_changes64(m_db.get()) != total_before;
    return execute_outcome{changed ? sqlite3_changes64(m_db.get()) : 0, sqlite3_last_insert_rowid(m_db.get())};
}

result<json> sqlite_connection::select(std::string_view sql, const json& values) {
    auto stmt = prepare(sql, values);
    if (!stmt) {
        return fail(stmt.error());
    }
    sqlite3_stmt* s = stmt->get();
    const int columns = sqlite3_column_count(s);
    json rows = json::array();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        json row = json::object();
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(s, i);
            row[name != nullptr ? std::string(name) : std::to_string(i)] = column_value(s, i);
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        return fail(last_error("the statement failed"));
    }
    return rows;
}

}  // namespace deskhost
