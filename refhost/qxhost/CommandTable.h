// The shape of qxhost's command tables: one entry per command, with its usage, its one-line
// help and the number of arguments it takes. Shell and dialog commands share it.
#pragma once

#include "CommandError.h"

#include <exception>
#include <span>
#include <string>
#include <vector>

namespace refhost::qxhost {

using Words = std::vector<std::string>;

template <class TContext> struct CCommandEntry {
    const char* name;
    const char* usage; // the arguments, as `help` shows them
    const char* help;  // one line
    int minArgs;
    int maxArgs; // -1: any number
    void (*run)(TContext& context, const Words& args);
};

// The closest name by edit distance, empty when none is close.
std::string NearestName(const std::string& name, const std::vector<std::string>& names);

template <class TContext>
const CCommandEntry<TContext>* FindEntry(std::span<const CCommandEntry<TContext>> table,
                                         const std::string& name) {
    for (const auto& entry : table) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

template <class TContext>
std::vector<std::string> EntryNames(std::span<const CCommandEntry<TContext>> table) {
    std::vector<std::string> names;
    for (const auto& entry : table) {
        names.emplace_back(entry.name);
    }
    return names;
}

template <class TContext> std::string UsageLine(const CCommandEntry<TContext>& entry) {
    return *entry.usage ? std::string(entry.name) + " " + entry.usage : std::string(entry.name);
}

// Runs words[0] from the table with the remaining words; throws a usage error for an unknown
// command (suggesting the nearest) or a wrong number of arguments.
template <class TContext>
void RunEntry(std::span<const CCommandEntry<TContext>> table, TContext& context, const Words& words,
              const char* where) {
    const auto* entry = FindEntry(table, words.front());
    if (!entry) {
        std::string message = "unknown " + std::string(where) + " \"" + words.front() + "\"";
        const std::string nearest = NearestName(words.front(), EntryNames(table));
        message += nearest.empty() ? "; `help` lists them" : "; did you mean `" + nearest + "`?";
        throw UsageError(message);
    }
    const Words args(words.begin() + 1, words.end());
    const int count = static_cast<int>(args.size());
    if (count < entry->minArgs || (entry->maxArgs >= 0 && count > entry->maxArgs)) {
        throw UsageError("usage: " + UsageLine(*entry));
    }
    try {
        entry->run(context, args);
    } catch (const CCommandError&) {
        throw;
    } catch (const std::exception& error) {
        // Whatever else goes wrong in a command is that command's failure, not the session's.
        throw CCommandError(std::string(entry->name) + " failed: " + error.what());
    }
}

} // namespace refhost::qxhost
