// The worker threads and their queue.
#include "CWorkerPool.h"

namespace refhost::qxhost::web {

CWorkerPool::CWorkerPool(std::size_t workers) {
    for (std::size_t i = 0; i < workers; ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

CWorkerPool::~CWorkerPool() {
    Stop();
}

void CWorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_one();
}

void CWorkerPool::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void CWorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace refhost::qxhost::web
