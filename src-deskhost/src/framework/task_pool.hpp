#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace deskhost {

// The host's pool of worker threads for blocking work (file and network I/O),
// so the main loop never waits on a disk or a socket. Tasks run in submission
// order across the workers; the destructor finishes queued tasks, then joins.
class task_pool {
public:
    explicit task_pool(std::size_t workers = 0);  // 0: one per core, at least 2
    ~task_pool();

    task_pool(const task_pool&) = delete;
    task_pool& operator=(const task_pool&) = delete;
    task_pool(task_pool&&) = delete;
    task_pool& operator=(task_pool&&) = delete;

    void submit(std::function<void()> task);

private:
    void run_worker();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace deskhost
