// qxhost killed or signalled at every call that makes a save durable (fsync, link, rename,
// unlink), and at random moments: the next open always finds the bill and its estimate agreeing,
// says when it finished or rolled back an interrupted save, and leaves no temporary file behind.
#include "QxhostRun.h"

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

CCalls CountCalls() {
    CWorkFolder work;
    work.SetEnvironment(Preload() + " QX_CALL_LOG=calls.log");
    const CResult result = work.Script(kEnterAndSave);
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

} // namespace
