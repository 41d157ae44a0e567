/*
 * Serves the load, execute, select and close commands for SQLite databases. Arguments are checked
 * on the calling thread, which then finds the database's entry under a mutex and queues the real
 * work on that entry's own single-thread worker, where the answer is given. Statements for one
 * database therefore run in the order they were queued, while different databases can run side by
 * side. A database has to be loaded before it is queried; closing drops its connection but keeps
 * the entry, so a later load can open it again.
 */
#include "services/sql/sql_service.hpp"

#include <filesystem>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/invoke_args.hpp"
#include "framework/task_pool.hpp"
#include "services/common/service_reply.hpp"
#include "services/sql/database_name.hpp"
#include "services/sql/sqlite_connection.hpp"
#include "support/owner_only.hpp"

namespace deskhost {

namespace {

// Each database holds a thread; a page cannot make the host start without end.
constexpr std::size_t max_databases = 32;

// One database the page has named. `connection` is touched only by tasks on
// `worker`, whose single thread serialises the statements. The worker is
// declared last so it finishes its queue before the connection is closed.
struct database {
    std::optional<sqlite_connection> connection;
    task_pool worker{1};
};

class sql_service {
public:
    explicit sql_service(std::filesystem::path directory) : m_directory(std::move(directory)) {}

    // Opens the database on its worker and answers with the name the page gave. The entry is
    // stored under that full name, "sqlite:" included, and the later commands must use the same
    // text to find it.
    void load(const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto db = args.string("db");
        if (!db) {
            return answer(responder, fail(db.error()));
        }
        auto file = parse_database_name(*db);
        if (!file) {
            return answer(responder, fail(file.error()));
        }
        database* target = find_or_add(*db);
        if (target == nullptr) {
            return answer(responder, fail(error_category::invalid_argument, "sql: too many databases open (at most " +
                                                                                std::to_string(max_databases) + ")"));
        }
        // The task runs after this call may have returned, so it owns copies of the path, the name
        // and the responder. Only `target` is a bare pointer, which the lifetime of the entries
        // allows.
        target->worker.submit([target, path = m_directory / *file, name = *db, responder] {
            answer_with(responder, [&]() -> result<json> {
                // Loading an open database again succeeds without reopening it, so its connection
                // and any state on it are kept.
                if (target->connection) {
                    return name;
                }
                if (auto created = create_owner_only_folders(path.parent_path()); !created) {
                    return fail(error_category::io, "sql: cannot create " + path.parent_path().string() + ": " +
                                                        system_text(created.error()));
                }
                auto opened = sqlite_connection::open(path);
                if (!opened) {
                    return fail(opened.error());
                }
                // Set only after a successful open; after a failure the connection stays empty,
                // and another load tries again.
                target->connection.emplace(std::move(*opened));
                return name;
            });
        });
    }

    // `run` receives the open connection and produces the answer.
    template <typename Run>
    void on_connection(const invoke_call& call, const invoke_responder& responder, Run run) {
        invoke_args args(call);
        auto db = args.string("db");
        if (!db) {
            return answer(responder, fail(db.error()));
        }
        auto query = args.string("query");
        if (!query) {
            return answer(responder, fail(query.error()));
        }
        auto values = args.optional_array("values");
        if (!values) {
            return answer(responder, fail(values.error()));
        }
        // This finds only the entry, which exists from the first load request on, even before the
        // file is open.
        database* target = find(*db);
        if (target == nullptr) {
            return answer(responder, not_loaded(*db));
        }
        target->worker.submit(
            [target, name = *db, query = std::move(*query), values = values->value_or(json::array()), responder, run] {
                answer_with(responder, [&]() -> result<json> {
                    // Has to be tested on the worker, since only there is it known how the earlier
                    // tasks ended: a load may have failed, or a close queued before this statement
                    // may have dropped the connection.
                    if (!target->connection) {
                        return not_loaded(name);
                    }
                    return run(*target->connection, query, values);
                });
            });
    }

    // Closes the named database, or all of them when `db` is absent. Answers true if at least one
    // connection was open, and false, not an error, for a name that was never loaded.
    void close(const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto db = args.optional_string("db");
        if (!db) {
            return answer(responder, fail(db.error()));
        }
        std::vector<database*> targets;
        {
            // The lock covers only the collecting of targets; the pointers stay valid after it is
            // released.
            std::lock_guard lock(m_mutex);
            for (auto& [name, entry] : m_databases) {
                if (!*db || name == **db) {
                    targets.push_back(entry.get());
                }
            }
        }
        // Must be answered here: with no targets there is no task that could count down and
        // respond.
        if (targets.empty()) {
            responder.resolve(false);
            return;
        }
        // Close on each database's own worker, after the statements already
        // queued there; answer once every one has closed.
        auto remaining = std::make_shared<std::atomic<std::size_t>>(targets.size());
        auto closed_any = std::make_shared<std::atomic<bool>>(false);
        for (database* target : targets) {
            target->worker.submit([target, remaining, closed_any, responder] {
                if (target->connection) {
                    target->connection.reset();
                    // Stored before the countdown below, so that the last task to finish sees it.
                    closed_any->store(true);
                }
                // fetch_sub returns the value before the subtraction. With three targets the tasks
                // see 3, 2 and 1 in whatever order they finish, and only the one that sees 1
                // answers, so the page gets a single reply.
                if (remaining->fetch_sub(1) == 1) {
                    responder.resolve(closed_any->load());
                }
            });
        }
    }

private:
    static result<json> not_loaded(const std::string& name) {
        return fail(error_category::not_found, "sql: database " + name + " is not loaded; call load first");
    }

    database* find(const std::string& name) {
        std::lock_guard lock(m_mutex);
        auto it = m_databases.find(name);
        return it == m_databases.end() ? nullptr : it->second.get();
    }

    // Lookup and insertion share one lock, so two loads of the same new name cannot create two
    // entries. A known name is found even when the table is full; a new name beyond the limit
    // gives null.
    database* find_or_add(const std::string& name) {
        std::lock_guard lock(m_mutex);
        auto it = m_databases.find(name);
        if (it != m_databases.end()) {
            return it->second.get();
        }
        if (m_databases.size() >= max_databases) {
            return nullptr;
        }
        return m_databases.emplace(name, std::make_unique<database>()).first->second.get();
    }

    std::filesystem::path m_directory;
    // Guards the map only. The connections are not covered by it; they are kept to their worker
    // threads.
    std::mutex m_mutex;
    // Entries live as long as the service, so a worker task's raw pointer to
    // its database never dangles; `close` only drops the connection.
    std::map<std::string, std::unique_ptr<database>> m_databases;
};

}  // namespace

void register_sql_service(invoke_router& router, host_runtime& runtime) {
    // The four handlers share ownership, so the service lives until the last of them is destroyed.
    auto service = std::make_shared<sql_service>(runtime.dirs.config);
    router.add("plugin:sql|load", [service](const invoke_call& call, const invoke_responder& responder) {
        service->load(call, responder);
    });
    router.add("plugin:sql|execute", [service](const invoke_call& call, const invoke_responder& responder) {
        service->on_connection(
            call, responder,
            [](sqlite_connection& connection, const std::string& query, const json& values) -> result<json> {
                auto done = connection.execute(query, values);
                if (!done) {
                    return fail(done.error());
                }
                // The page receives a two-element array, and the order matters: affected rows
                // first, then the last insert id.
                return json::array({done->rows_affected, done->last_insert_id});
            });
    });
    router.add("plugin:sql|select", [service](const invoke_call& call, const invoke_responder& responder) {
        service->on_connection(call, responder,
                               [](sqlite_connection& connection, const std::string& query,
                                  const json& values) -> result<json> { return connection.select(query, values); });
    });
    router.add("plugin:sql|close", [service](const invoke_call& call, const invoke_responder& responder) {
        service->close(call, responder);
    });
}

}  // namespace deskhost
