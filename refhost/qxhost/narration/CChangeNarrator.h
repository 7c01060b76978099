// Says what an acting command changed, as git says what a commit changed: one line per estimate
// row entered or taken back (the bill item it went into or left, its mark and count before →
// after), per bill item whose features changed, per sub-item whose records changed; and, when
// nothing changed, that nothing did and why. With JSON chosen for the run the same goes out as
// one JSON Lines record.
#pragma once

#include "refhost/qxhost/narration/CSessionSnapshot.h"

#include <nlohmann/json.hpp>
#include <string>

namespace refhost::qxhost {

class CHostSession;

class CChangeNarrator {
public:
    // Takes the state before the command.
    CChangeNarrator(CHostSession& session, std::string command);

    // Compares with the state now and tells it; when nothing changed, `reason` says why (else the
    // text of the last message box the command showed, when it showed one).
    void Tell(const std::string& reason = {});

    // The changes between two states: [{kind, what, where, changes: [{field, before, after}]}].
    static nlohmann::json Changes(const CSessionSnapshot& before, const CSessionSnapshot& after);
    // One line per change.
    static std::vector<std::string> Lines(const nlohmann::json& changes);

private:
    CHostSession& m_session;
    std::string m_command;
    CSessionSnapshot m_before;
    std::size_t m_boxesBefore; // message boxes shown before the command
};

} // namespace refhost::qxhost
