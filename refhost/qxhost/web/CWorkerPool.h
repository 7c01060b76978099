// A few threads that run the jobs that may wait (the session, a long poll), in their order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace refhost::qxhost::web {

class CWorkerPool {
public:
    explicit CWorkerPool(std::size_t workers);
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    void Post(std::function<void()> job);
    // Lets the running jobs finish, drops the waiting ones and joins the threads.
    void Stop();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace refhost::qxhost::web
