// The help of every place, and the shell's reading commands inside dialogs.
#include "HelpText.h"

#include "CHostSession.h"
#include "DialogCommands.h"
#include "ShellCommands.h"

#include <algorithm>

namespace refhost::qxhost {

namespace {

// The lines a message box and the open-file dialog take; the terminal driver reads them itself.
const CCommandEntry<CHostSession> kMessageBoxCommands[] = {
    {"answer", "BUTTON",
     "Answer the open message box: OK/确定, Cancel/取消, Yes/是, No/否, Retry/重试 (at the "
     "terminal the button's name alone).",
     1, 1, nullptr},
};
// PlaceEntries reads this table for help like the others, but the last member of each row is null,
// so there is no handler here to call. A new line for the open-file dialog needs a row here as
// well as support where the line is read.
const CCommandEntry<CHostSession> kOpenFileCommands[] = {
    {"file", "PATH",
     "Choose the file PATH in the open-file dialog (relative to the first project's folder; at "
     "the terminal the path alone). A path that does not exist or is a folder is refused and the "
     "dialog stays open.",
     1, 1, nullptr},
    {"cancel", "", "Cancel the open-file dialog: no file is chosen.", 0, 0, nullptr},
};

// Shell commands that change nothing, so they may run while a dialog waits.
const char* const kReadingCommands[] = {"status",     "messages",  "features", "tree", "bill",
                                        "components", "estimate",  "steps",    "log",  "hostlog",
                                        "editors",    "workbench", "menu"};

// A table row without its context type, so that rows of shell and dialog tables can share one
// vector. `help` borrows the pointer from the table, so the table's text must outlive the entry.
struct CHelpEntry {
    std::string usage;
    const char* help;
    std::string name;
};

// Flattens a table in its own order, which is the order `help` prints.
template <class TContext>
void Add(std::vector<CHelpEntry>& entries, std::span<const CCommandEntry<TContext>> table) {
    for (const auto& entry : table) {
        entries.push_back({UsageLine(entry), entry.help, entry.name});
    }
}

// The switch has no default: a new CommandPlace without a case here would give an empty list.
std::vector<CHelpEntry> PlaceEntries(CommandPlace place) {
    std::vector<CHelpEntry> entries;
    switch (place) {
    case CommandPlace::Shell:
        Add(entries, ShellCommands());
        break;
    case CommandPlace::Dialog:
        Add(entries, DialogCommands());
        break;
    case CommandPlace::MessageBox:
        // The context type is spelled out because a template argument cannot be deduced from a
        // plain array passed as a span.
        Add<CHostSession>(entries, kMessageBoxCommands);
        break;
    case CommandPlace::OpenFile:
        Add<CHostSession>(entries, kOpenFileCommands);
        break;
    }
    return entries;
}

// Every command of every place, the place's own first.
std::vector<CHelpEntry> AllEntries(CommandPlace first) {
    // The order decides which explanation wins, since PrintPlaceHelp stops at the first matching
    // name. From a dialog the order is Dialog, Shell, MessageBox, OpenFile, so `help echo` there
    // explains the dialog's own echo, not the shell's.
    std::vector<CHelpEntry> entries = PlaceEntries(first);
    for (const CommandPlace place : {CommandPlace::Shell, CommandPlace::Dialog,
                                     CommandPlace::MessageBox, CommandPlace::OpenFile}) {
        if (place != first) {
            const auto more = PlaceEntries(place);
            entries.insert(entries.end(), more.begin(), more.end());
        }
    }
    return entries;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::vector<std::string> NamesOf(const std::vector<CHelpEntry>& entries) {
    std::vector<std::string> names;
    for (const CHelpEntry& entry : entries) {
        // A name is kept once, at its first position, because AllEntries can hold the same command
        // for several places.
        if (std::find(names.begin(), names.end(), entry.name) == names.end()) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// Where else commands are taken, after a place's own list.
std::string OtherPlaces(CommandPlace place) {
    if (place == CommandPlace::Shell) {
        // The dialog's names come from its table, but those of the message box and the open-file
        // dialog are written out, so a change to either table must be repeated in this text.
        return "In a dialog: " + Joined(NamesOf(PlaceEntries(CommandPlace::Dialog))) +
               ". At a message box: answer. At the open-file dialog: file, cancel.\n";
    }
    return "The shell's reading commands work here too: " + Joined(ReadingCommandNames()) + ".\n";
}

} // namespace

std::vector<std::string> ReadingCommandNames() {
    return {std::begin(kReadingCommands), std::end(kReadingCommands)};
}

void PrintPlaceHelp(CommandPlace place, const Words& args, std::ostream& out) {
    if (args.empty()) {
        const auto entries = PlaceEntries(place);
        std::size_t width = 0;
        for (const CHelpEntry& entry : entries) {
            // The width is counted in bytes, which lines up the columns as long as usages are
            // ASCII.
            width = std::max(width, entry.usage.size());
        }
        for (const CHelpEntry& entry : entries) {
            // The longest usage gets two blanks after it and shorter ones are filled up: with a
            // width of 12, a usage of 7 bytes gets 12 - 7 + 2 = 7 blanks.
            out << "  " << entry.usage << std::string(width - entry.usage.size() + 2, ' ')
                << entry.help << '\n';
        }
        out << OtherPlaces(place) << "`help CMD` explains any of them.\n";
        return;
    }
    const auto entries = AllEntries(place);
    for (const CHelpEntry& entry : entries) {
        if (entry.name == args.front()) {
            out << "usage: " << entry.usage << "\n  " << entry.help << '\n';
            return;
        }
    }
    // The suggestion is sought among the commands of all places, not just this one; an empty
    // result leaves the hint out of the message.
    const std::string nearest = NearestName(args.front(), NamesOf(entries));
    throw UsageError("no command \"" + args.front() + "\"" +
                     (nearest.empty() ? "" : "; did you mean `" + nearest + "`?"));
}

// `words` must not be empty, since its front is read at once. False means nothing was run, so the
// caller can still take the line as its own; what the command throws passes through.
bool RunReadingCommand(CHostSession& session, const Words& words) {
    const auto reading = ReadingCommandNames();
    if (std::find(reading.begin(), reading.end(), words.front()) == reading.end()) {
        return false;
    }
    // The command runs from the shell's own table, so each name in kReadingCommands needs a row
    // there.
    RunEntry(ShellCommands(), session, words, "command");
    return true;
}

} // namespace refhost::qxhost
