#pragma once

// A host for service tests: the real router, worker pool and event hub, a
// main loop run by the test thread, and per-test directories on disk.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "lib/host_config.hpp"
#include "support/temp_dir.hpp"

namespace deskhost::testing {

using json = nlohmann::json;

// Main loop stand-in: tasks posted from any thread run when the test thread
// pumps, as they would on the UI thread.
class pumped_dispatcher final : public main_dispatcher {
public:
    void post(std::function<void()> task) override;
    // Runs posted tasks until `done` holds or `timeout` passes.
    bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
};

// The answer to one call.
struct call_answer {
    bool ok = false;
    json value;
};

// Stand-ins for the user's own directories, each a distinct folder under `root`.
inline user_dirs user_dirs_under(const std::filesystem::path& root) {
    return {root / "cache",  root / "config",    root / "data",      root / "runtime",   root / "bin",
            root / "Music",  root / "Desktop",   root / "Documents", root / "Downloads", root / "Pictures",
            root / "Public", root / "Templates", root / "Videos"};
}

// Answers are delivered through the main loop, as the platform does.
class service_host {
public:
    service_host();

    [[nodiscard]] host_runtime& runtime() { return m_runtime; }
    [[nodiscard]] invoke_router& router() { return m_router; }
    [[nodiscard]] const app_dirs& dirs() const { return m_dirs; }
    [[nodiscard]] const user_dirs& user() const { return m_user; }
    [[nodiscard]] const host_config& config() const { return m_config; }
    // Drops every registered service (as a host restart would: their threads
    // finish and their memory is gone) and starts with an empty router; the
    // directories on disk stay.
    void restart_router() {
        m_router = invoke_router(m_config.grants);
        m_dispatcher.pump_until([] { return true; }, std::chrono::milliseconds(0));
    }

    // Sends `command` from the main window and waits for its answer.
    call_answer call(const std::string& command, json args = json::object(),
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Sends without waiting; `answer` is filled on the main loop.
    void send(const std::string& command, json args, std::shared_ptr<std::optional<call_answer>> answer);
    bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return m_dispatcher.pump_until(done, timeout);
    }

private:
    temp_dir m_root;
    app_dirs m_dirs;
    user_dirs m_user;
    host_config m_config;
    pumped_dispatcher m_dispatcher;
    task_pool m_tasks{2};
    event_hub m_events;
    host_runtime m_runtime;
    invoke_router m_router;
};

// Reads a whole file as bytes ("" if it cannot be read).
inline void pumped_dispatcher::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_all();
}

inline bool pumped_dispatcher::pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock lock(m_mutex);
            if (m_tasks.empty()) {
                if (done()) {
                    return true;
                }
                if (!m_wake.wait_until(lock, deadline, [this] { return !m_tasks.empty(); })) {
                    return done();
                }
            }
            batch.swap(m_tasks);
        }
        for (auto& task : batch) {
            task();
        }
    }
}

inline service_host::service_host()
    : m_dirs{m_root.path() / "local-data", m_root.path() / "data", m_root.path() / "cache",
             m_root.path() / "config",     m_root.path() / "log",  m_root.path() / "resource",
             m_root.path() / "home",       m_root.path() / "tmp"},
      m_user{user_dirs_under(m_root.path() / "user")},
      m_config(make_host_config()),
      m_runtime{m_dispatcher, m_tasks, m_events, m_dirs, m_user},
      m_router(m_config.grants) {}

inline void service_host::send(const std::string& command, json args,
                               std::shared_ptr<std::optional<call_answer>> answer) {
    invoke_responder responder([this, answer](bool ok, json value) {
        m_dispatcher.post([answer, ok, value = std::move(value)]() mutable {
            answer->emplace(call_answer{ok, std::move(value)});
        });
    });
    m_router.dispatch(invoke_call{"main", command, std::move(args)}, responder);
}

inline call_answer service_host::call(const std::string& command, json args, std::chrono::milliseconds timeout) {
    auto answer = std::make_shared<std::optional<call_answer>>();
    send(command, std::move(args), answer);
    if (!pump_until([&] { return answer->has_value(); }, timeout)) {
        ADD_FAILURE() << command << " was not answered within " << timeout.count() << " ms";
        return call_answer{false, "no answer"};
    }
    return **answer;
}

inline std::string read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace deskhost::testing

// Prints the answer on failure so a rejection's message is visible.
#define EXPECT_RESOLVED(answer) EXPECT_TRUE((answer).ok) << (answer).value.dump()
#define ASSERT_RESOLVED(answer) ASSERT_TRUE((answer).ok) << (answer).value.dump()
