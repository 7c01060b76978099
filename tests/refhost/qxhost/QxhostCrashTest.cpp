// qxhost killed or signalled at every call that makes a save durable (fsync, link, rename,
// unlink), and at random moments: the next open always finds the bill and its estimate agreeing,
// says when it finished or rolled back an interrupted save, and leaves no temporary file behind.
#include "QxhostRun.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

using namespace qxhosttest;

namespace {

constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";
constexpr char kEnterAndSave[] = "locate 1.1.1\n"
                                 "tab 建筑概算工程量\n"
                                 "select id:YT1-5\n"
                                 "insert\n"
                                 "save\n"
                                 "quit\n";
constexpr char kEnterAndSaveAs[] = "locate 1.1.1\n"
                                   "tab 建筑概算工程量\n"
                                   "select id:YT1-5\n"
                                   "insert\n"
                                   "save as mine.tqd9\n"
                                   "quit\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The bill holds the entry, and the estimate marks it.
struct CPairState {
    bool entered = false;
    bool marked = false;
};

CPairState StateOf(const CWorkFolder& work) {
    const std::string entered = "count(//Wastage[@kind='entered'])";
    return {work.XPath(kBill, entered) != XPathOf(Examples() / kBill, entered),
            work.XPath(kEstimate, "string(//Wastage[@dm='YT1-5']/Attribute[@name='是否已转换']/"
                                  "@value)") == "手动录入"};
}

std::vector<std::string> Leftovers(const CWorkFolder& work) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work.Folder())) {
        const std::string name = entry.path().filename().string();
        if (Has(name, ".~tmp") || Has(name, ".~commit") || Has(name, ".~old")) {
            left.push_back(name);
        }
    }
    return left;
}

// The counted calls of one whole session that enters and saves; the save's own are those from
// the first that touches a temporary file of the pair to the removal of the intent record.
struct CCalls {
    std::vector<std::string> all;
    std::size_t saveFirst = 0, saveLast = 0; // 1-based
};

CCalls CountCalls(const char* script = kEnterAndSave) {
    CWorkFolder work;
    work.SetEnvironment(Preload() + " QX_CALL_LOG=calls.log");
    const CResult result = work.Script(script);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    CCalls calls;
    calls.all = Lines(TempDir::Read(work.Path("calls.log")));
    for (std::size_t i = 0; i < calls.all.size(); ++i) {
        if (!calls.saveFirst && Has(calls.all[i], ".~commit")) {
            // The syncs of the temporary files come right before it.
            calls.saveFirst = i + 1;
            while (calls.saveFirst > 1 && Has(calls.all[calls.saveFirst - 2], " fsync")) {
                --calls.saveFirst;
            }
        }
        if (Has(calls.all[i], " unlink ") && Has(calls.all[i], ".~commit")) {
            calls.saveLast = i + 1;
        }
    }
    return calls;
}

// After qxhost ended at call `at`, an open must find a pair that agrees; it tells what it did
// when the save had begun replacing files.
void ExpectTheNextOpenAgrees(const CWorkFolder& work, const std::string& when) {
    SCOPED_TRACE(when);
    const bool interrupted = std::filesystem::exists(work.Path(kBill).string() + ".~commit");
    const CResult reopened = work.Script("quit\n");
    ASSERT_EQ(reopened.status, 0) << reopened.err << reopened.out;
    const CPairState state = StateOf(work);
    EXPECT_EQ(state.entered, state.marked);
    if (interrupted) {
        EXPECT_TRUE(Has(reopened.err, "was interrupted while it replaced its files; it was"))
            << reopened.err;
        EXPECT_TRUE(Has(TempDir::Read(work.Path("log/host.log")), "was interrupted"));
    }
    EXPECT_EQ(Leftovers(work), std::vector<std::string>{});
}

TEST(QxhostCrashTest, TheEstimateIsReplacedOnceASave) {
    int estimateRenames = 0;
    for (const std::string& call : CountCalls().all) {
        estimateRenames += Has(call, " rename ") && call.substr(call.rfind('/') + 1) == kEstimate;
    }
    EXPECT_EQ(estimateRenames, 1);
}

TEST(QxhostCrashTest, AKillBeforeAnyCallOfTheSaveLeavesAPairTheNextOpenFindsAgreeing) {
    const CCalls calls = CountCalls();
    ASSERT_GT(calls.saveLast, calls.saveFirst);
    // Every call of the save, and the one before it.
    for (std::size_t at = calls.saveFirst; at <= calls.saveLast; ++at) {
        CWorkFolder work;
        work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
        const CResult killed = work.Script(kEnterAndSave);
        EXPECT_NE(killed.status, 0);
        work.SetEnvironment("");
        ExpectTheNextOpenAgrees(work, "killed before " + calls.all[at - 1]);
    }
}

// SIGTERM, SIGHUP and SIGINT during the save: it finishes, then qxhost ends.
TEST(QxhostCrashTest, ASignalDuringTheSaveLetsItFinishFirst) {
    const CCalls calls = CountCalls();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        for (std::size_t at = calls.saveFirst + 1; at <= calls.saveLast; ++at) {
            CWorkFolder work;
            work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at) +
                                " QX_KILL_SIGNAL=" + std::to_string(signal));
            work.Script(kEnterAndSave);
            const std::string when =
                "signal " + std::to_string(signal) + " at " + calls.all[at - 1];
            EXPECT_FALSE(std::filesystem::exists(work.Path(kBill).string() + ".~commit")) << when;
            const CPairState state = StateOf(work);
            EXPECT_TRUE(state.entered && state.marked) << when;
            work.SetEnvironment("");
            ExpectTheNextOpenAgrees(work, when);
        }
    }
}

// The report changes no file, so after a kill while the save replaced its files it reads a
// pair that may be half saved: it says so, --strict fails on it, and the next open still
// finishes or rolls back that save.
TEST(QxhostCrashTest, TheReportOfAnInterruptedSaveSaysSoAndTheNextOpenStillMendsIt) {
    const CCalls calls = CountCalls();
    int interrupted = 0;
    for (std::size_t at = calls.saveFirst; at <= calls.saveLast; ++at) {
        CWorkFolder work;
        work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
        work.Script(kEnterAndSave);
        work.SetEnvironment("");
        if (!std::filesystem::exists(work.Path(kBill).string() + ".~commit")) {
            continue;
        }
        ++interrupted;
        const std::string when = "killed before " + calls.all[at - 1];
        for (const char* strict : {"", " --strict"}) {
            const CResult report = work.Run(std::string("report ") + kBill + strict);
            EXPECT_EQ(report.status, *strict ? 1 : 0) << when << report.err;
            EXPECT_TRUE(Has(report.err, "was interrupted while it replaced its files; open the "
                                        "project to finish or roll back that save"))
                << when << report.err;
        }
        ExpectTheNextOpenAgrees(work, when);
    }
    EXPECT_GT(interrupted, 0);
}

// A save as killed at any call of its commit leaves the old pair as it was; opening the new
// name finishes or rolls back that save when it had begun replacing files, and never finds a
// half pair.
TEST(QxhostCrashTest, ASaveAsKilledDuringItsCommitOpensWholeUnderTheNewNameOrNotAtAll) {
    const CCalls calls = CountCalls(kEnterAndSaveAs);
    ASSERT_GT(calls.saveLast, calls.saveFirst);
    int interrupted = 0;
    for (std::size_t at = calls.saveFirst; at <= calls.saveLast; ++at) {
        const std::string when = "killed before " + calls.all[at - 1];
        CWorkFolder work;
        work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
        work.Script(kEnterAndSaveAs);
        work.SetEnvironment("");
        const bool begun = std::filesystem::exists(work.Path("mine.tqd9.~commit"));
        interrupted += begun;
        const CResult reopened = work.Run("open mine.tqd9 --script /dev/stdin", "quit\n");
        for (const char* file : {kBill, kEstimate}) {
            EXPECT_EQ(TempDir::Read(work.Path(file)), TempDir::Read(Examples() / file))
                << when << ": " << file;
        }
        if (begun) {
            EXPECT_EQ(reopened.status, 0) << when << reopened.err;
            EXPECT_TRUE(Has(reopened.err, "was interrupted while it replaced its files; it was"))
                << when << reopened.err;
        }
        if (reopened.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(work.Path("mine.gsp9"))) << when;
            continue;
        }
        const bool entered = work.XPath("mine.tqd9", "count(//Wastage[@kind='entered'])") !=
                             XPathOf(Examples() / kBill, "count(//Wastage[@kind='entered'])");
        const bool marked =
            work.XPath("mine.gsp9", "string(//Wastage[@dm='YT1-5']/Attribute[@name='是否已转换']/"
                                    "@value)") == "手动录入";
        EXPECT_EQ(entered, marked) << when;
    }
    EXPECT_GT(interrupted, 0);
}

// Kills at random moments of the whole session, a fixed number of them.
TEST(QxhostCrashTest, RandomKillsLeaveAPairTheNextOpenFindsAgreeing) {
    const CCalls calls = CountCalls();
    // No call logged (the shim did not load) would leave nothing to pick from.
    ASSERT_FALSE(calls.all.empty());
    std::mt19937 random(20270103);
    std::uniform_int_distribution<std::size_t> pick(1, calls.all.size());
    for (int run = 0; run < 12; ++run) {
        const std::size_t at = pick(random);
        CWorkFolder work;
        work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
        work.Script(kEnterAndSave);
        work.SetEnvironment("");
        ExpectTheNextOpenAgrees(work, "killed before " + calls.all[at - 1]);
    }
}

// What an interrupted save left, damaged before the next open: the record itself, a new content
// waiting beside its file, an old content kept for putting back. The open says what it could
// do, and keeps no leftover but the old contents a record it cannot read leaves to the user.
TEST(QxhostCrashTest, AnInterruptedSaveWhoseLeftoversAreDamagedIsRolledBackOrSaidLost) {
    const std::vector<std::string> calls = CountCalls().all;
    const auto renameOf = [&](const char* file) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (Has(calls[i], " rename ") && calls[i].ends_with(std::string("/") + file)) {
                return i + 1;
            }
        }
        return std::size_t{0};
    };
    // The leftovers whose names hold both words.
    const auto leftovers = [](const CWorkFolder& work, const char* file, const char* kind) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(work.Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(file) && Has(name, kind)) {
                found.push_back(entry.path());
            }
        }
        return found;
    };
    const struct {
        const char* name;
        const char* killedBefore; // the rename of this file
        std::vector<std::pair<const char*, const char*>> removed;
        const char* says;
        CPairState state;
    } cases[] = {
        {"a record that does not read",
         kEstimate,
         {},
         "could not be read and was removed; the "
         "files were left as they are",
         {}},
        {"the estimate's new content gone",
         kEstimate,
         {{kEstimate, ".~tmp"}},
         "; it was rolled back: ",
         {}},
        {"the bill's new content gone after the estimate was replaced",
         kBill,
         {{kBill, ".~tmp"}},
         "; it was rolled back: ",
         {}},
        {"and the estimate's old content too",
         kBill,
         {{kBill, ".~tmp"}, {kEstimate, ".~old"}},
         "cannot be rolled back: \"",
         {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t at = renameOf(c.killedBefore);
        ASSERT_GT(at, 0u);
        CWorkFolder work;
        work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
        EXPECT_NE(work.Script(kEnterAndSave).status, 0);
        work.SetEnvironment("");
        const std::filesystem::path record = work.Path(kBill).string() + ".~commit";
        ASSERT_TRUE(std::filesystem::exists(record));
        if (c.removed.empty()) {
            TempDir::Write(record, "qxhost commit 1\nnot a line of the record\nend\n");
        }
        for (const auto& [file, kind] : c.removed) {
            const auto found = leftovers(work, file, kind);
            ASSERT_EQ(found.size(), 1u) << file << kind;
            std::filesystem::remove(found[0]);
        }
        const CResult reopened = work.Script("quit\n");
        ASSERT_EQ(reopened.status, 0) << reopened.err;
        EXPECT_TRUE(Has(reopened.err, c.says)) << reopened.err;
        const CPairState state = StateOf(work);
        EXPECT_EQ(state.entered, c.state.entered);
        EXPECT_EQ(state.marked, c.state.marked);
        std::vector<std::string> left = Leftovers(work);
        if (c.removed.empty()) {
            ASSERT_EQ(left.size(), 2u);
            std::sort(left.begin(), left.end());
            EXPECT_TRUE(left[0].starts_with(std::string(kBill) + ".~old")) << left[0];
            EXPECT_TRUE(left[1].starts_with(std::string(kEstimate) + ".~old")) << left[1];
        } else {
            EXPECT_EQ(left, std::vector<std::string>{});
        }
    }
}

// The intent record names its files whatever their folder is called: a tab in it is written and
// read back, and the next open finishes the save killed before its renames.
TEST(QxhostCrashTest, AnInterruptedSaveInAFolderNamedWithATabIsFinished) {
    const std::string folder = "tab\tfolder";
    const std::string bill = folder + "/" + kBill;
    const auto prepare = [&](CWorkFolder& work) {
        std::filesystem::create_directory(work.Path(folder.c_str()));
        for (const char* name : {kBill, kEstimate}) {
            std::filesystem::rename(work.Path(name), work.Path((folder + "/" + name).c_str()));
        }
        TempDir::Write(work.Path("save.qxs"), kEnterAndSave);
    };
    const std::string open = "open '" + bill + "' --script save.qxs";
    CWorkFolder counted;
    prepare(counted);
    counted.SetEnvironment(Preload() + " QX_CALL_LOG=calls.log");
    const CResult saved = counted.Run(open);
    ASSERT_EQ(saved.status, 0) << saved.err << saved.out;
    const std::vector<std::string> calls = Lines(TempDir::Read(counted.Path("calls.log")));
    std::size_t at = 0;
    for (std::size_t i = 0; i < calls.size() && !at; ++i) {
        if (Has(calls[i], " rename ") && calls[i].ends_with(std::string("/") + kEstimate)) {
            at = i + 1;
        }
    }
    ASSERT_GT(at, 0u) << TempDir::Read(counted.Path("calls.log"));

    CWorkFolder work;
    prepare(work);
    work.SetEnvironment(Preload() + " QX_KILL_AT=" + std::to_string(at));
    EXPECT_NE(work.Run(open).status, 0);
    ASSERT_TRUE(std::filesystem::exists(work.Path((bill + ".~commit").c_str())));
    work.SetEnvironment("");
    TempDir::Write(work.Path("quit.qxs"), "quit\n");
    const CResult reopened = work.Run("open '" + bill + "' --script quit.qxs");
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_TRUE(Has(reopened.err, "was interrupted while it replaced its files; it was completed"))
        << reopened.err;
    EXPECT_EQ(XPathOf(work.Path((folder + "/" + kEstimate).c_str()),
                      "string(//Wastage[@dm='YT1-5']/Attribute[@name='是否已转换']/@value)"),
              "手动录入");
    for (const auto& entry : std::filesystem::directory_iterator(work.Path(folder.c_str()))) {
        EXPECT_FALSE(Has(entry.path().filename().string(), ".~")) << entry.path();
    }
}

} // namespace
