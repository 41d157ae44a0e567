/*
 * Runs submitted tasks on a fixed set of threads that share one queue and one mutex. Tasks are
 * taken in the order of submission but may finish in another.
 */
#include "framework/task_pool.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "support/host_log.hpp"

namespace deskhost {

task_pool::task_pool(std::size_t workers) {
    if (workers == 0) {
        // hardware_concurrency may return 0 when the count is unknown; the pool then still gets
        // two workers.
        workers = std::max<std::size_t>(2, std::thread::hardware_concurrency());
    }
    m_workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        m_workers.emplace_back([this] { run_worker(); });
    }
}

task_pool::~task_pool() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so that no worker can miss the wake-up between testing the
        // condition and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        // Waits until the workers have run every task still queued.
        worker.join();
    }
}

void task_pool::submit(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void task_pool::run_worker() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) {
                return;  // stopping and drained
            }
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // A task's failure is its own: it must answer its caller itself. An
        // escaped exception is a bug, reported, and the worker lives on.
        try {
            // The mutex is released by now, so other workers can proceed and a task may itself
            // call submit.
            task();
        } catch (const std::exception& ex) {
            write_host_log(log_stream::err, std::string("task_pool: task threw: ") + ex.what() + "\n");
        } catch (...) {
            write_host_log(log_stream::err, "task_pool: task threw a non-standard exception\n");
        }
    }
}

}  // namespace deskhost
