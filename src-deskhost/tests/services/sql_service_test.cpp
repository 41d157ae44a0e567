/*
 * Exercises the SQL plugin from the page's side: requests go through the host's router as
 * `plugin:sql|load`, `execute`, `select` and `close`, and the tests look at the JSON answers and
 * at the files on disk. A database must be loaded before a statement can reach it, so the tests
 * that run SQL begin with load_cache(), which also creates the cache table. `execute` answers a
 * pair of changed rows and last insert id, while `select` answers an array of row objects keyed by
 * column name. A refused call answers with `ok` false and a message text, and the tests match only
 * a part of that text.
 */
#include "services/sql/sql_service.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service_harness.hpp"
#include "support/file_mode.hpp"

namespace deskhost {
namespace {

using testing::call_answer;
using testing::service_host;

constexpr const char* cache_db = "sqlite:varnoq-cache.db";

// The statements the station's collection cache sends.
constexpr const char* create_cache_table =
    "CREATE TABLE IF NOT EXISTS cache (collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
    "updated_at INTEGER NOT NULL, PRIMARY KEY (collection, key))";
// Collection and key together are the primary key, so writing the same pair again replaces the row
// instead of adding one.
constexpr const char* cache_set =
    "INSERT OR REPLACE INTO cache (collection, key, value, updated_at) VALUES ($1, $2, $3, $4);";
constexpr const char* cache_get = "SELECT value FROM cache WHERE collection = $1 AND key = $2;";

class SqlService : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each test registers the service on
    // its own host object and no connection carries over.
    SqlService() { register_sql_service(host.router(), host.runtime()); }

    // A braced list of plain values turns into a JSON array, so `{"c", "k"}` gives "c" to $1 and
    // "k" to $2. A test reaches a second database by passing another `db`.
    call_answer execute(const std::string& query, json values = json::array(), const std::string& db = cache_db) {
        return host.call("plugin:sql|execute", {{"db", db}, {"query", query}, {"values", std::move(values)}});
    }
    call_answer select(const std::string& query, json values = json::array(), const std::string& db = cache_db) {
        return host.call("plugin:sql|select", {{"db", db}, {"query", query}, {"values", std::move(values)}});
    }
    // Loading echoes the database string, prefix included. IF NOT EXISTS lets a test call this
    // twice without losing rows, as CloseAndReloadKeepsData does. A fatal assertion ends only this
    // helper; the calling test still runs on.
    void load_cache() {
        auto loaded = host.call("plugin:sql|load", {{"db", cache_db}});
        ASSERT_RESOLVED(loaded);
        ASSERT_EQ(loaded.value, cache_db);
        ASSERT_RESOLVED(execute(create_cache_table));
    }

    service_host host;
};

TEST_F(SqlService, LoadCreatesTheDatabaseInTheConfigDirectory) {
    // The folder has to be absent at first, or the test could not show that loading creates it.
    ASSERT_FALSE(std::filesystem::exists(host.dirs().config));
    load_cache();
    EXPECT_TRUE(std::filesystem::is_regular_file(host.dirs().config / "varnoq-cache.db"));
    // A second load (another cache instance of the page) shares the connection.
    auto again = host.call("plugin:sql|load", {{"db", cache_db}});
    EXPECT_RESOLVED(again);
    EXPECT_EQ(again.value, cache_db);
}

// Other users of the machine can read neither the databases nor their
// journals, whatever the process's umask.
TEST_F(SqlService, DatabasesTheirJournalsAndTheirFolderAreOwnerOnly) {
    // Must be in place before load_cache() creates the folder and the files, or the modes checked
    // below would say nothing about this umask.
    const testing::permissive_umask umask;
    load_cache();
    // Writing in WAL mode leaves `-wal` and `-shm` files beside the database while the connection
    // is open, so the loop can check all three files.
    ASSERT_RESOLVED(execute(cache_set, {"c", "k", "1", 1}));
    const auto db = host.dirs().config / "varnoq-cache.db";
    EXPECT_EQ(testing::permission_bits(host.dirs().config), 0700u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = db.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(testing::permission_bits(file), 0600u) << file;
    }
}

TEST_F(SqlService, RefusesNamesThatLeaveTheConfigDirectory) {
    // The bad names cover parent folders, absolute paths, subfolders, a backslash, a drive-like
    // colon and a control character. The last two fail on the prefix: one has another scheme, the
    // other has none.
    const char* names[] = {"sqlite:../escape.db",
                           "sqlite:/tmp/escape.db",
                           "sqlite:sub/escape.db",
                           "sqlite:..",
                           "sqlite:.",
                           "sqlite:",
                           "sqlite:a\\b.db",
                           "sqlite:C:escape.db",
                           "sqlite:bad\nname.db",
                           "mysql:escape.db",
                           "varnoq-cache.db"};
    for (const char* name : names) {
        auto answer = host.call("plugin:sql|load", {{"db", name}});
        EXPECT_FALSE(answer.ok) << name;
        EXPECT_NE(answer.value.get<std::string>().find("invalid database name"), std::string::npos) << name;
    }
    // A missing argument gets a message of its own, which names the argument in backticks.
    auto missing = host.call("plugin:sql|load", json::object());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.value.get<std::string>().find("`db`"), std::string::npos);
    // Nothing was created anywhere: not in the config directory, not beside it.
    EXPECT_FALSE(std::filesystem::exists(host.dirs().config));
    // `sqlite:../escape.db` joined to the config directory unchecked would have ended up here, one
    // level above it.
    EXPECT_FALSE(std::filesystem::exists(host.dirs().config.parent_path() / "escape.db"));
}

TEST_F(SqlService, CacheStatementsRoundTrip) {
    load_cache();
    auto inserted = execute(cache_set, {"http-get-cache", "https://a/1", R"({"status":200})", 1700000000123});
    ASSERT_RESOLVED(inserted);
    // The table was empty and SQLite numbers rowids from 1, so the first insert reports one
    // changed row and rowid 1.
    EXPECT_EQ(inserted.value, json::array({1, 1}));  // [rowsAffected, lastInsertId]

    auto read = select(cache_get, {"http-get-cache", "https://a/1"});
    ASSERT_RESOLVED(read);
    // The stored text happens to be JSON, but it comes back as one escaped string and not as a
    // parsed object.
    EXPECT_EQ(read.value, json::parse(R"([{"value":"{\"status\":200}"}])"));

    EXPECT_EQ(select(cache_get, {"http-get-cache", "missing"}).value, json::array());

    auto removed = execute("DELETE FROM cache WHERE collection = $1;", {"http-get-cache"});
    ASSERT_RESOLVED(removed);
    EXPECT_EQ(removed.value[0], 1);
    // A statement that changes nothing reports 0 rows, not the last DELETE's.
    auto created = execute(
        "CREATE TABLE IF NOT EXISTS shell_kv (key TEXT PRIMARY KEY, value TEXT NOT NULL, "
        "updated_at INTEGER NOT NULL)");
    ASSERT_RESOLVED(created);
    // SQLite's own change counter is not reset by CREATE TABLE and would still hold the 1 from the
    // DELETE above.
    EXPECT_EQ(created.value[0], 0);
}

TEST_F(SqlService, UpsertOfShellStorageKeepsOneRow) {
    load_cache();
    ASSERT_RESOLVED(
        execute("CREATE TABLE IF NOT EXISTS shell_kv (key TEXT PRIMARY KEY, value TEXT NOT NULL, "
                "updated_at INTEGER NOT NULL)"));
    // `excluded` is the row the INSERT tried to add, so the second call writes "second" and 2 over
    // the row that holds "first" and 1.
    const char* upsert =
        "INSERT INTO shell_kv (key, value, updated_at) VALUES ($1, $2, $3) ON CONFLICT(key) DO UPDATE SET "
        "value = excluded.value, updated_at = excluded.updated_at;";
    ASSERT_RESOLVED(execute(upsert, {"mfe_dt_t1", "first", 1}));
    ASSERT_RESOLVED(execute(upsert, {"mfe_dt_t1", "second", 2}));
    auto rows = select("SELECT key, value, updated_at FROM shell_kv");
    ASSERT_RESOLVED(rows);
    EXPECT_EQ(rows.value, json::parse(R"([{"key":"mfe_dt_t1","value":"second","updated_at":2}])"));
}

TEST_F(SqlService, ParametersBindByNumberNotByOrder) {
    load_cache();
    // To SQLite `$2` is a name, and names get their index by first appearance, so `$2` has index 1
    // here. Binding the values in index order would put "one" into `second`; the number in the
    // name has to choose the value. A repeated name counts once, so two values fill three places.
    auto answer = select("SELECT $2 AS second, $1 AS first, $2 AS again", {"one", 2});
    ASSERT_RESOLVED(answer);
    EXPECT_EQ(answer.value, json::parse(R"([{"second":2,"first":"one","again":2}])"));

    // The names appear in reverse here: `$4` comes first in the text and must still take the
    // fourth value, 5.
    ASSERT_RESOLVED(execute("INSERT INTO cache (updated_at, value, key, collection) VALUES ($4, $3, $2, $1)",
                            {"c", "k", "\"v\"", 5}));
    EXPECT_EQ(select("SELECT collection, key, value, updated_at FROM cache").value,
              json::parse(R"([{"collection":"c","key":"k","value":"\"v\"","updated_at":5}])"));
    // Bare "?" placeholders take values by position.
    EXPECT_EQ(select("SELECT ? AS a, ? AS b", {1, 2}).value, json::parse(R"([{"a":1,"b":2}])"));
}

TEST_F(SqlService, ValuesKeepTheirTypes) {
    load_cache();
    // One round trip: the JSON value sent, the type SQLite should report for it and the JSON value
    // that should come back.
    struct row {
        json value;
        const char* sqlite_type;
        json read_back;
    };
    // Sent and returned values differ where SQLite has no matching type: true comes back as 1, and
    // an object as its JSON text. 9007199254740993 would become 9007199254740992 on a detour
    // through a double, and "a\0b" would shrink to "a" if its length were not carried along.
    const row rows[] = {
        {json(nullptr), "null", json(nullptr)},
        {json(true), "integer", json(1)},
        {json(false), "integer", json(0)},
        {json(42), "integer", json(42)},
        {json(-7), "integer", json(-7)},
        {json(9007199254740993LL), "integer", json(9007199254740993LL)},  // 2^53 + 1, exact
        {json(INT64_MAX), "integer", json(INT64_MAX)},
        {json(INT64_MIN), "integer", json(INT64_MIN)},
        {json(1.5), "real", json(1.5)},
        {json(-0.1), "real", json(-0.1)},
        {json("café ☕ 日本語"), "text", json("café ☕ 日本語")},
        {json(""), "text", json("")},
        {json(std::string("a\0b", 3)), "text", json(std::string("a\0b", 3))},
        {json::parse(R"({"b":[1,2]})"), "text", json(R"({"b":[1,2]})")},
    };
    for (const row& r : rows) {
        // The explicit json::array keeps the value as a single parameter, whatever its own type
        // is.
        auto answer = select("SELECT typeof($1) AS t, $1 AS v", json::array({r.value}));
        ASSERT_RESOLVED(answer);
        EXPECT_EQ(answer.value[0]["t"], r.sqlite_type) << r.value.dump();
        EXPECT_EQ(answer.value[0]["v"], r.read_back) << r.value.dump();
    }
    // Blobs come back as byte arrays; text that is not UTF-8 loses only its bad bytes.
    EXPECT_EQ(select("SELECT x'00ff10' AS b, x'' AS e").value, json::parse(R"([{"b":[0,255,16],"e":[]}])"));
    // Byte FF never occurs in UTF-8, so it turns into U+FFFD (EF BF BD), while 61, the letter a,
    // stays. The expected literal is split because `\xBDa` would be read as one hex escape.
    EXPECT_EQ(select("SELECT CAST(x'ff61' AS TEXT) AS t").value[0]["t"],
              "\xEF\xBF\xBD"
              "a");

    // SQLite integers are signed and 64 bits wide, so 18446744073709551615 does not fit. It is
    // refused rather than wrapped to a negative number or rounded to a real.
    auto too_big = select("SELECT $1", json::array({json(UINT64_MAX)}));
    EXPECT_FALSE(too_big.ok);
    EXPECT_NE(too_big.value.get<std::string>().find("64-bit integer range"), std::string::npos);
}

TEST_F(SqlService, InjectionAttemptsStayData) {
    load_cache();
    // Pasted into quoted SQL text, this would close the string and go on to a DROP TABLE. As a
    // bound value it is plain text, and it must come back unchanged.
    const std::string hostile = "x', 'y', 0); DROP TABLE cache; --";
    ASSERT_RESOLVED(execute(cache_set, {hostile, hostile, hostile, 1}));
    auto read = select(cache_get, {hostile, hostile});
    ASSERT_RESOLVED(read);
    EXPECT_EQ(read.value, json::array({{{"value", hostile}}}));
    // A count of 1 shows both that the table still exists and that a single row was written.
    EXPECT_EQ(select("SELECT count(*) AS n FROM cache").value[0]["n"], 1);
}

TEST_F(SqlService, RefusesMalformedCalls) {
    load_cache();
    struct row {
        const char* query;
        json values;
        const char* message_part;
    };
    // Value counts are checked in both directions, too few and too many. `$0` is refused although
    // it looks numbered, as the first value is $1. The last row is valid SQL and fails only when
    // it runs, because `value` may not be NULL.
    const row rows[] = {
        {"SELECT 1; DROP TABLE cache", json::array(), "more than one statement"},
        {"SELECT $1, $2", json::array({1}), "uses $2 but only 1 value"},
        {"SELECT $1", json::array({1, 2}), "2 value(s) were given but the statement uses 1"},
        {"SELECT 1", json::array({1}), "1 value(s) were given but the statement uses 0"},
        {"SELECT :name", json::array({1}), "not positional"},
        {"SELECT @name", json::array({1}), "not positional"},
        {"SELECT $0", json::array({1}), "not positional"},
        {"SELEKT 1", json::array(), "syntax error"},
        {"", json::array(), "no statement"},
        {"INSERT INTO cache VALUES ($1, $2, NULL, 1)", json::array({"c", "k"}), "NOT NULL constraint failed"},
    };
    for (const row& r : rows) {
        auto answer = execute(r.query, r.values);
        ASSERT_FALSE(answer.ok) << r.query;
        EXPECT_NE(answer.value.get<std::string>().find(r.message_part), std::string::npos)
            << r.query << " → " << answer.value;
    }
    // `values` has to be an array: the string "1" is refused, not taken as a single value.
    auto bad_values = host.call("plugin:sql|select", {{"db", cache_db}, {"query", "SELECT 1"}, {"values", "1"}});
    EXPECT_FALSE(bad_values.ok);
    // The table survived, and a trailing ";" or comment is not a second statement.
    EXPECT_RESOLVED(select("SELECT count(*) FROM cache;  -- done\n"));
}

TEST_F(SqlService, SqlCannotReachOtherFiles) {
    load_cache();
    // The parent folder exists once load_cache() has created the config directory, so a missing
    // folder cannot be the reason why these statements fail.
    const auto outside = host.dirs().config.parent_path() / "outside.db";
    // Both statements carry the file name inside the SQL text, where a check of the `db` argument
    // does not see it.
    for (const std::string& query :
         {"ATTACH DATABASE '" + outside.string() + "' AS other", "VACUUM INTO '" + outside.string() + "'"}) {
        auto answer = execute(query);
        EXPECT_FALSE(answer.ok) << query;
    }
    EXPECT_FALSE(select("SELECT load_extension('/lib/x86_64-linux-gnu/libm.so.6')").ok);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(SqlService, ConnectionIsDurableAndWal) {
    // Apart from the journal mode, which the database file remembers, these settings belong to a
    // connection. They are therefore read through the service, since a connection opened by the
    // test would report its own.
    load_cache();
    EXPECT_EQ(select("PRAGMA journal_mode").value[0]["journal_mode"], "wal");
    EXPECT_EQ(select("PRAGMA synchronous").value[0]["synchronous"], 2);  // FULL
    EXPECT_GT(select("PRAGMA busy_timeout").value[0]["timeout"].get<int>(), 0);
    EXPECT_EQ(select("PRAGMA foreign_keys").value[0]["foreign_keys"], 1);
}

TEST_F(SqlService, StatementsRunInTheOrderSent) {
    load_cache();
    ASSERT_RESOLVED(execute("CREATE TABLE seq (n INTEGER NOT NULL)"));
    constexpr int count = 200;
    // Each request gets its own slot, which stays empty until its answer arrives.
    std::vector<std::shared_ptr<std::optional<call_answer>>> answers;
    for (int i = 0; i < count; ++i) {
        answers.push_back(std::make_shared<std::optional<call_answer>>());
        // All 200 requests are sent before an answer is awaited. With host.call each one would
        // wait for its own answer, and the order could not go wrong.
        host.send("plugin:sql|execute",
                  {{"db", cache_db}, {"query", "INSERT INTO seq (n) VALUES ($1)"}, {"values", {i}}}, answers.back());
    }
    // Sending returned at once; the work happens on the database's worker.
    ASSERT_TRUE(host.pump_until([&] { return answers.back()->has_value(); }));
    // Only the last answer was waited for, so a slot that is still empty here means that a later
    // statement overtook an earlier one.
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(answers[i]->has_value());
        ASSERT_TRUE((*answers[i])->ok) << (*answers[i])->value;
        // Insert i is the (i + 1)th row of an empty table: i = 0 gets rowid 1 and i = 199 gets
        // 200.
        EXPECT_EQ((*answers[i])->value[1], i + 1);  // rowid of this insert
    }
    // Reading by rowid gives the order of insertion, so n has to run from 0 to 199 without a swap.
    auto rows = select("SELECT n FROM seq ORDER BY rowid");
    ASSERT_EQ(rows.value.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(rows.value[i]["n"], i);
    }
}

TEST_F(SqlService, CloseAndReloadKeepsData) {
    load_cache();
    ASSERT_RESOLVED(execute(cache_set, {"c", "k", "\"kept\"", 1}));
    auto closed = host.call("plugin:sql|close", {{"db", cache_db}});
    ASSERT_RESOLVED(closed);
    EXPECT_EQ(closed.value, true);
    // Closing drops the connection but keeps the file. A statement does not reopen the database by
    // itself; it takes another load.
    auto after_close = select(cache_get, {"c", "k"});
    EXPECT_FALSE(after_close.ok);
    EXPECT_NE(after_close.value.get<std::string>().find("not loaded"), std::string::npos);

    load_cache();
    EXPECT_EQ(select(cache_get, {"c", "k"}).value, json::parse(R"([{"value":"\"kept\""}])"));
    // Closing everything, then closing again: nothing left to close.
    EXPECT_EQ(host.call("plugin:sql|close").value, true);
    // The answer tells whether a connection was closed, so having none open gives false and not an
    // error.
    EXPECT_EQ(host.call("plugin:sql|close").value, false);
}

TEST_F(SqlService, DatabasesAreSeparateFiles) {
    load_cache();
    ASSERT_RESOLVED(host.call("plugin:sql|load", {{"db", "sqlite:other.db"}}));
    ASSERT_RESOLVED(execute("CREATE TABLE only_here (x)", json::array(), "sqlite:other.db"));
    // Without a third argument this goes to the cache database, which has no such table.
    EXPECT_FALSE(select("SELECT * FROM only_here").ok);
    EXPECT_RESOLVED(select("SELECT * FROM only_here", json::array(), "sqlite:other.db"));
    // The name is well formed, but a statement does not open a database that was not loaded.
    EXPECT_FALSE(select("SELECT 1", json::array(), "sqlite:never-loaded.db").ok);
}

}  // namespace
}  // namespace deskhost
