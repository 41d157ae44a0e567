// Side-by-side timings of two host services, each against the same work done
// directly in-process, measured in one run with alternating rounds so machine
// noise hits both sides alike. Not a test: it prints numbers and ratios.
//
//  1. SQL: a one-row `select` through the invoke channel's host side (the call
//     as JSON text parsed, routed with its grant check, run on the database's
//     worker thread, the answer handed back through the main-loop dispatcher
//     and written as JSON text) against the same statement prepared, bound and
//     stepped on an SQLite connection in-process. The web view's own part of
//     the channel (script messages) is not included: this binary has no window.
//  2. HTTP: a 1 MiB file from the loopback HTTPS server through the HTTP
//     service (fetch, send, body reads as base64 JSON text) against a direct
//     libcurl fetch of the same file with the same TLS rule. Both keep their
//     connection between fetches.
//
// Usage: services_bench [sql rounds] [http rounds]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "framework/event_hub.hpp"
#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "framework/task_pool.hpp"
#include "lib/host_config.hpp"
#include "net/allow_list.hpp"
#include "net/net_session.hpp"
#include "services/http/http_service.hpp"
#include "services/sql/sql_service.hpp"
#include "support/https_test_server.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace deskhost;
using clock_type = std::chrono::steady_clock;
using json = nlohmann::json;

constexpr std::size_t file_size = 1024 * 1024;
constexpr const char* select_one = "SELECT value FROM cache WHERE collection = $1 AND key = $2;";

// Answers arrive on worker threads; the "main loop" is the benchmark thread
// waiting for them, as the UI thread would run the posted answer.
class waiting_dispatcher final : public main_dispatcher {
public:
    void post(std::function<void()> task) override {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }
    void run_until(const bool& done) {
        while (!done) {
            std::vector<std::function<void()>> batch;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_tasks.empty(); });
                batch.swap(m_tasks);
            }
            for (auto& task : batch) {
                task();
            }
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::function<void()>> m_tasks;
};

// The host side of one invoke round trip: parse the page's message, route it,
// wait for the answer on the main loop, write the answer as JSON text.
class channel {
public:
    channel(invoke_router& router, waiting_dispatcher& dispatcher) : m_router(router), m_dispatcher(dispatcher) {}

    json call(const std::string& message_text) {
        const json message = json::parse(message_text);
        bool done = false;
        bool ok = false;
        json value;
        invoke_responder responder([&](bool answer_ok, json answer) {
            m_dispatcher.post([&, answer_ok, answer = std::move(answer)]() mutable {
                // What the platform does with an answer: write it as JSON text for the page.
                if (m_write_answers) {
                    m_answer_bytes += json{{"ok", answer_ok}, {"value", answer}}.dump().size();
                }
                ok = answer_ok;
                value = std::move(answer);
                done = true;
            });
        });
        m_router.dispatch(invoke_call{"main", message["command"], message["args"]}, responder);
        m_dispatcher.run_until(done);
        if (!ok) {
            std::fprintf(stderr, "call failed: %s\n", value.dump().c_str());
            std::exit(1);
        }
        return value;
    }

    void write_answers(bool on) { m_write_answers = on; }

private:
    invoke_router& m_router;
    waiting_dispatcher& m_dispatcher;
    bool m_write_answers = true;
    std::size_t m_answer_bytes = 0;  // keeps the written text observable
};

double seconds_of(const std::function<void()>& work) {
    const auto start = clock_type::now();
    work();
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct bench_host {
    testing::temp_dir root;
    app_dirs dirs{root.path() / "local-data", root.path() / "data", root.path() / "cache", root.path() / "config",
                  root.path() / "log",        root.path() / "res",  root.path() / "home",  root.path() / "tmp"};
    host_config config = make_host_config();
    waiting_dispatcher dispatcher;
    task_pool tasks{2};
    event_hub events;
    const user_dirs user{};
    host_runtime runtime{dispatcher, tasks, events, dirs, user};
    invoke_router router{config.grants};
    channel invoke{router, dispatcher};
};

void bench_sql(int rounds) {
    bench_host host;
    register_sql_service(host.router, host.runtime);
    const std::string db = "sqlite:bench.db";
    auto message = [&](const char* command, json args) { return json{{"command", command}, {"args", args}}.dump(); };
    host.invoke.call(message("plugin:sql|load", {{"db", db}}));
    host.invoke.call(message("plugin:sql|execute",
                             {{"db", db},
                              {"query",
                               "CREATE TABLE cache (collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                               "updated_at INTEGER NOT NULL, PRIMARY KEY (collection, key))"}}));
    host.invoke.call(message("plugin:sql|execute",
                             {{"db", db},
                              {"query", "INSERT INTO cache VALUES ($1, $2, $3, $4)"},
                              {"values", {"http-get-cache", "https://a/1", R"({"status":200,"body":"ok"})", 1}}}));
    const std::string select_message = message(
        "plugin:sql|select", {{"db", db}, {"query", select_one}, {"values", {"http-get-cache", "https://a/1"}}});

    sqlite3* direct = nullptr;
    sqlite3_open_v2((host.dirs.config / "bench.db").c_str(), &direct, SQLITE_OPEN_READWRITE, nullptr);
    std::string sink;
    auto direct_select = [&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(direct, select_one, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "http-get-cache", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "https://a/1", -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            sink.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    };

    constexpr int calls = 2000;
    std::vector<double> channel_rate;
    std::vector<double> direct_rate;
    for (int round = 0; round < rounds; ++round) {
        channel_rate.push_back(calls / seconds_of([&] {
                                   for (int i = 0; i < calls; ++i) {
                                       host.invoke.call(select_message);
                                   }
                               }));
        direct_rate.push_back(calls / seconds_of([&] {
                                  for (int i = 0; i < calls; ++i) {
                                      direct_select();
                                  }
                              }));
    }
    sqlite3_close(direct);
    const double through = median(channel_rate);
    const double in_process = median(direct_rate);
    std::printf("SQL select of one row (%d rounds of %d calls, medians)\n", rounds, calls);
    std::printf("  through the invoke channel (host side): %10.0f calls/s\n", through);
    std::printf("  SQLite in-process:                      %10.0f calls/s\n", in_process);
    std::printf("  in-process / channel:                   %10.1fx\n\n", in_process / through);
}

std::size_t count_bytes(char*, std::size_t size, std::size_t count, void* total) {
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

void bench_http(int rounds) {
    testing::https_test_server server;
    auto session = net::net_session::create({testing::test_certificates().ca_file, std::nullopt});
    auto scope =
        net::allow_list::create({"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"});
    if (!session || !scope) {
        std::fprintf(stderr, "cannot set up the network\n");
        std::exit(1);
    }
    bench_host host;
    (void)register_http_service(host.router, host.runtime, {*scope, *session, {}});
    const std::string url = server.url("cdn.brisko-cdn.localhost", "/bytes/" + std::to_string(file_size));

    auto through_service = [&] {
        const json config = {{"clientConfig", {{"method", "GET"}, {"url", url}}}};
        const json rid = host.invoke.call(json{{"command", "plugin:http|fetch"}, {"args", config}}.dump());
        const std::string rid_args = json{{"rid", rid}}.dump();
        host.invoke.call(R"({"command":"plugin:http|fetch_send","args":)" + rid_args + "}");
        std::size_t received = 0;
        for (;;) {
            const json chunk = host.invoke.call(R"({"command":"plugin:http|fetch_read_body","args":)" + rid_args + "}");
            received += chunk["data"].get_ref<const std::string&>().size() / 4 * 3;
            if (chunk["done"].get<bool>()) {
                break;
            }
        }
        if (received < file_size) {
            std::fprintf(stderr, "short body through the service: %zu\n", received);
            std::exit(1);
        }
    };

    auto easy = (*session)->new_easy();
    if (!easy) {
        std::fprintf(stderr, "cannot create a handle\n");
        std::exit(1);
    }
    std::size_t direct_total = 0;
    curl_easy_setopt(easy->get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy->get(), CURLOPT_WRITEFUNCTION, count_bytes);
    curl_easy_setopt(easy->get(), CURLOPT_WRITEDATA, &direct_total);
    auto direct = [&] {
        direct_total = 0;
        if (curl_easy_perform(easy->get()) != CURLE_OK || direct_total != file_size) {
            std::fprintf(stderr, "direct fetch failed\n");
            std::exit(1);
        }
    };

    auto service_without_text = [&] {
        host.invoke.write_answers(false);
        through_service();
        host.invoke.write_answers(true);
    };

    through_service();  // warm the connections up
    direct();
    constexpr int fetches = 5;
    std::vector<double> with_text_ms;
    std::vector<double> service_ms;
    std::vector<double> direct_ms;
    auto per_fetch_ms = [&](const std::function<void()>& one) {
        return seconds_of([&] {
                   for (int i = 0; i < fetches; ++i) {
                       one();
                   }
               }) *
               1000 / fetches;
    };
    for (int round = 0; round < rounds; ++round) {
        with_text_ms.push_back(per_fetch_ms(through_service));
        direct_ms.push_back(per_fetch_ms(direct));
        service_ms.push_back(per_fetch_ms(service_without_text));
    }
    const double with_text = median(with_text_ms);
    const double service = median(service_ms);
    const double plain = median(direct_ms);
    std::printf("HTTP GET of 1 MiB from the loopback HTTPS server (%d rounds of %d fetches, medians)\n", rounds,
                fetches);
    std::printf("  HTTP service, answers as values:          %8.2f ms per fetch\n", service);
    std::printf("  HTTP service, answers written as JSON:    %8.2f ms per fetch\n", with_text);
    std::printf("  direct libcurl:                           %8.2f ms per fetch\n", plain);
    std::printf("  service / direct:                         %8.2fx (target <= 1.5x)\n", service / plain);
    std::printf("  service with JSON text / direct:          %8.2fx\n", with_text / plain);
}

}  // namespace

int main(int argc, char** argv) {
    const int sql_rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int http_rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    bench_sql(sql_rounds);
    bench_http(http_rounds);
    return 0;
}
