// The meeting point of the page's requests and the session.
#include "CWebBridge.h"

namespace refhost::qxhost::web {

// The gesture is shared between this thread and the session's, so it stays alive for a late reply
// even after this wait has run out. The wait happens without the lock; otherwise the session could
// never take the gesture.
std::optional<nlohmann::json> CWebBridge::Act(nlohmann::json request,
                                              std::chrono::seconds timeout) {
    auto gesture = std::make_shared<CGesture>();
    gesture->request = std::move(request);
    std::future<nlohmann::json> reply = gesture->reply.get_future();
    {
        std::lock_guard lock(m_mutex);
        // Checked under the same lock as the push: a gesture is either refused here or in the
        // queue when Stop empties it, so none is queued after the end.
        if (m_stopReason) {
            return std::nullopt;
        }
        m_gestures.push_back(gesture);
    }
    // Page and session wait on the same condition, so all are woken; a single wake-up could go to
    // a waiter whose own test still fails.
    m_changed.notify_all();
    if (reply.wait_for(timeout) != std::future_status::ready) {
        return std::nullopt;
    }
    return reply.get();
}

// With `since` 4 and version 5 it returns at once. After a timeout or a stop the text may be one
// the caller already has, so the caller must compare versions.
std::string CWebBridge::WaitState(std::uint64_t since, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return m_version > since || m_stopReason; });
    return m_state;
}

std::string CWebBridge::Script() const {
    std::lock_guard lock(m_mutex);
    return m_script;
}

std::string CWebBridge::ScriptName() const {
    std::lock_guard lock(m_mutex);
    return m_scriptName;
}

void CWebBridge::Seen() {
    std::lock_guard lock(m_mutex);
    m_seen = Clock::now();
}

std::uint64_t CWebBridge::Publish(nlohmann::json state) {
    std::uint64_t version = 0;
    {
        std::lock_guard lock(m_mutex);
        version = ++m_version;
        state["version"] = version;
        m_state = state.dump();
    }
    m_changed.notify_all();
    return version;
}

std::shared_ptr<CGesture> CWebBridge::TakeGesture(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return !m_gestures.empty() || m_stopReason; });
    // A stop wins over gestures still queued.
    if (m_stopReason || m_gestures.empty()) {
        return nullptr;
    }
    auto gesture = m_gestures.front();
    m_gestures.pop_front();
    return gesture;
}

void CWebBridge::SetScript(std::string script, std::string name) {
    std::lock_guard lock(m_mutex);
    m_script = std::move(script);
    m_scriptName = std::move(name);
}

CWebBridge::Clock::duration CWebBridge::SinceSeen() const {
    std::lock_guard lock(m_mutex);
    return m_seen ? Clock::now() - *m_seen : Clock::duration::zero();
}

// The first reason is kept. Waiting gestures are moved out under the lock and answered after it;
// one already taken is no longer in the queue, so its promise is not set twice here.
void CWebBridge::Stop(const std::string& reason) {
    std::deque<std::shared_ptr<CGesture>> waiting;
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopReason) {
            m_stopReason = reason;
        }
        waiting.swap(m_gestures);
    }
    for (const auto& gesture : waiting) {
        gesture->reply.set_value({{"ok", false}, {"error", reason}});
    }
    m_changed.notify_all();
}

std::optional<std::string> CWebBridge::StopReason() const {
    std::lock_guard lock(m_mutex);
    return m_stopReason;
}

} // namespace refhost::qxhost::web
