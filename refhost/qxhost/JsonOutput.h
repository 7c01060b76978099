// The JSON form of the read-only commands, for scripts: `CMD --json`, or every such command
// after `qxhost --json`.
#pragma once

#include "CommandTable.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace refhost::qxhost {

class CHostSession;

// `qxhost --json` makes JSON the form of every read-only command of the run; standard output
// then carries only the documents, and what is printed for people goes to standard error.
void ChooseJsonOutput(bool json);
bool JsonChosen();
std::ostream& NarrationStream();

// Takes "--json" out of the arguments; true when it was there or JSON was chosen for the run.
bool TakeJsonFlag(Words& args);
// As TakeJsonFlag for a command that takes no other argument: any other is wrong usage.
bool WantsJson(const Words& args);

// One document on one line (JSON Lines), UTF-8 as it is (not escaped to \u sequences).
void PrintJson(CHostSession& session, const nlohmann::json& document);

} // namespace refhost::qxhost
