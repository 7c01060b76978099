// What the page's requests and the session share: the gestures waiting for the session, the
// last published state of the windows, the script recorded so far, and why the serving ends.
// The HTTP threads and the session's thread meet only here.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace refhost::qxhost::web {

struct CGesture {
    nlohmann::json request;
    std::promise<nlohmann::json> reply;
};

class CWebBridge {
public:
    using Clock = std::chrono::steady_clock;

    // --- the page's side (HTTP threads) ---
    // Queues a gesture and waits for the session's reply; nothing when the session did not
    // answer in time or has ended.
    std::optional<nlohmann::json> Act(nlohmann::json request, std::chrono::seconds timeout);
    // The state once its version is past `since`, or the current one after `timeout`. It
    // carries the recorded commands from "commandsFrom" on: what the page holding `lines`
    // commands at version `since` lacks, so its size does not grow with the session.
    std::string WaitState(std::uint64_t since, std::size_t lines,
                          std::chrono::milliseconds timeout);
    std::string Script() const;
    std::string ScriptName() const;
    // The page asked for something: it is still there.
    void Seen();

    // --- the session's side ---
    // Publishes a state (its "version" set here) with the commands recorded so far and
    // returns that version.
    std::uint64_t Publish(nlohmann::json state, std::vector<std::string> commands);
    // The next gesture, waiting at most `timeout`; null when none came or the serving ends.
    std::shared_ptr<CGesture> TakeGesture(std::chrono::milliseconds timeout);
    void SetScript(std::string script, std::string name);
    // How long ago the page last asked for anything; zero until it first did.
    Clock::duration SinceSeen() const;

    // Ends the serving (Ctrl-C, the page gone, the session over): waiting gestures get an error.
    void Stop(const std::string& reason);
    std::optional<std::string> StopReason() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<CGesture>> m_gestures;
    std::string m_state = "{\"version\":0}";
    std::uint64_t m_version = 0;
    std::vector<std::string> m_commands;
    // Per version from 1: how many leading commands it kept of the version before.
    std::vector<std::size_t> m_kept;
    std::string m_script;
    std::string m_scriptName = "session.qxs";
    std::optional<Clock::time_point> m_seen;
    std::optional<std::string> m_stopReason;
};

} // namespace refhost::qxhost::web
