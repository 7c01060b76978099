// The bill and its estimate saved as a pair from qxhost: both bills of a session saved on quit,
// a save that fails (a file-size limit the estimate exceeds) reported and refused with a
// failing status, and the reason an estimate link failed in `status` and the host log.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";
// Enters one quantity row in each of two bills, which leaves both unsaved. The closing "activate
// 1" returns to the substation bill, so a following "save" acts on that one and not on the telecom
// bill opened last.
constexpr char kEnterInBoth[] = "locate 1.1.1\n"
                                "tab 建筑概算工程量\n"
                                "select id:YT1-5\n"
                                "insert\n"
                                "open telecom-bill.tqd9\n"
                                "locate 1.1.1\n"
                                "tab 通信概算工程量\n"
                                "select id:YZ2-15\n"
                                "insert\n"
                                "activate 1\n";

// Reads the conversion mark of one estimate row from the saved file. XPath's string() of an empty
// node set is "", so a row without the mark, or no such row, compares unequal to the expected text
// instead of raising an error.
std::string MarkOf(const CWorkFolder& work, const char* estimate, const char* code) {
    return work.XPath(estimate, "string(//Wastage[@dm='" + std::string(code) +
                                    "']/Attribute[@name='是否已转换']/@value)");
}

// Compares whole contents with the sample, so even a rewrite that kept the meaning but changed the
// bytes would count as a change.
bool Unchanged(const CWorkFolder& work, const char* file) {
    return TempDir::Read(work.Path(file)) == TempDir::Read(Examples() / file);
}

// Bill and log fit under the limit, the substation estimate does not.
constexpr std::size_t kBelowTheEstimate = 12 * 1024;

// The "yes" answers the question that quit asks about unsaved bills. Both pairs are then read back
// from disk: the mark in each estimate, and for the telecom bill the entered row itself.
TEST(QxhostPairSaveTest, QuitAnsweredYesSavesBothBillsWithTheirEstimates) {
    CWorkFolder work;
    const CResult result = work.Terminal(std::string(kEnterInBoth) + "quit\nyes\n");
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(MarkOf(work, kEstimate, "YT1-5"), "手动录入");
    EXPECT_EQ(MarkOf(work, "telecom-estimate.gsp9", "YZ2-15"), "手动录入");
    EXPECT_EQ(work.XPath("telecom-bill.tqd9", "count(//Wastage[@kind='entered'])"), "1");
}

// Every save names each file it wrote: the bill and the estimate the plug-in saved with it.
TEST(QxhostPairSaveTest, SaveAndQuitNameTheEstimateSavedWithEachBill) {
    CWorkFolder work;
    const CResult result = work.Terminal(std::string(kEnterInBoth) + "save\nquit\nyes\n");
    ASSERT_EQ(result.status, 0) << result.out;
    for (const char* file : {kBill, "telecom-bill.tqd9"}) {
        EXPECT_TRUE(Has(result.out, "saved " + work.Path(file).string())) << result.out;
    }
    for (const char* file : {kEstimate, "telecom-estimate.gsp9"}) {
        EXPECT_TRUE(Has(result.out, "saved " + work.Path(file).string() + " (its estimate)"))
            << result.out;
    }
}

TEST(QxhostPairSaveTest, AFailedEstimateWriteFailsTheSaveShowsWhyAndWritesNeitherFile) {
    CWorkFolder work;
    // The limit has to be set before the session starts. It makes the write of the estimate fail
    // while the bill alone would still fit.
    work.LimitFileSize(kBelowTheEstimate);
    TempDir::Write(work.Path("session.qxs"), std::string(kEnterInBoth) + "save\n");
    const CResult result = work.Run(std::string("open ") + kBill + " --script session.qxs");
    EXPECT_EQ(result.status, 1) << result.err << result.out;
    const std::string estimate = work.Path(kEstimate).string();
    // The failure has to show in three places: the message with the file and the system's reason
    // on standard output, the script's error on standard error, and the host log.
    EXPECT_TRUE(Has(result.out, "概算工程保存失败") &&
                Has(result.out, "\"" + estimate + "\": File too large"))
        << result.out;
    EXPECT_FALSE(Has(result.out, "saved ")) << result.out;
    EXPECT_TRUE(Has(result.err, "saving " + work.Path(kBill).string() + " failed")) << result.err;
    const std::string log = TempDir::Read(work.Path("log/host.log"));
    EXPECT_TRUE(Has(log, "概算工程保存失败") && Has(log, estimate)) << log;
    // The bill is within the limit, so its unchanged bytes show that it is not written when its
    // estimate cannot be. A bill saved alone would hold a row that its estimate does not mark.
    EXPECT_TRUE(Unchanged(work, kBill));
    EXPECT_TRUE(Unchanged(work, kEstimate));
}

// At the terminal a quit whose save failed does not end the session: nothing is lost until the
// person decides.
TEST(QxhostPairSaveTest, QuitSavesWhatItCanAndStaysWhenOneSaveFails) {
    CWorkFolder work;
    work.LimitFileSize(kBelowTheEstimate);
    // "yes" asks for the saves and "OK" closes the message about the failed one. "editors" then
    // proves that the session still reads commands, and "quit --discard" ends it without a second
    // attempt, hence status 0 despite the failure.
    const CResult result =
        work.Terminal(std::string(kEnterInBoth) + "quit\nyes\nOK\neditors\nquit --discard\n");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "File too large")) << result.out;
    EXPECT_TRUE(Has(result.out, "saved " + work.Path("telecom-bill.tqd9").string())) << result.out;
    EXPECT_TRUE(Has(result.out, "not quitting")) << result.out;
    // Still running: the next line was read; the substation bill keeps its unsaved changes.
    EXPECT_TRUE(Has(result.out, "* 1  substation-bill.tqd9  (unsaved)")) << result.out;
    // One bill's failure does not hold back the other: the substation pair stays as it was, while
    // the telecom pair is on disk.
    EXPECT_TRUE(Unchanged(work, kBill));
    EXPECT_TRUE(Unchanged(work, kEstimate));
    EXPECT_EQ(MarkOf(work, "telecom-estimate.gsp9", "YZ2-15"), "手动录入");
}

// `save as` writes the bill and its estimate under new names, the bill linking the new
// estimate; the old pair stays as it was, and the session goes on with the new one.
TEST(QxhostPairSaveTest, SaveAsWritesThePairUnderNewNamesAndTheSessionGoesOnWithThem) {
    CWorkFolder work;
    std::filesystem::create_directory(work.Path("copy"));
    const CResult result =
        work.Script(std::string(kEnterInBoth) + "save as copy/mine.tqd9\nstatus\nquit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "saved " + work.Path("copy/mine.tqd9").string() + "\n"))
        << result.out;
    EXPECT_TRUE(Has(result.out, "estimate: linked, " + work.Path("copy/mine.gsp9").string()))
        << result.out;
    EXPECT_EQ(MarkOf(work, "copy/mine.gsp9", "YT1-5"), "手动录入");
    EXPECT_EQ(
        work.XPath("copy/mine.tqd9",
                   "string(//Attribute[@name='DataFileRelativePath'][@value='mine.gsp9']/@value)"),
        "mine.gsp9");
    EXPECT_TRUE(Unchanged(work, kBill));
    EXPECT_TRUE(Unchanged(work, kEstimate));
    // Opened again, the new bill finds its estimate and what was entered.
    const CResult reopened =
        work.Run("open copy/mine.tqd9", "status\nlocate 1.1.1\ntab 建筑概算工程量\nlist\nquit\n");
    ASSERT_EQ(reopened.status, 0) << reopened.err << reopened.out;
    EXPECT_TRUE(Has(reopened.out, "estimate: linked, " + work.Path("copy/mine.gsp9").string()))
        << reopened.out;
    EXPECT_FALSE(Has(reopened.out, "YT1-5")) << reopened.out; // entered: hidden from the list
}

// A name beyond ASCII (a folder and a file in Chinese) reaches the system as it was typed, on
// Windows too, where it is no narrow text.
TEST(QxhostPairSaveTest, SaveAsTakesAChineseNameAndItsEstimateFollows) {
    CWorkFolder work;
    std::filesystem::create_directory(work.Path("副本"));
    const CResult result =
        work.Script(std::string(kEnterInBoth) + "save as 副本/变电清单.tqd9\nquit --discard\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "saved " + work.Path("副本/变电清单.tqd9").string() + "\n"))
        << result.out;
    EXPECT_TRUE(
        Has(result.out, "saved " + work.Path("副本/变电清单.gsp9").string() + " (its estimate)\n"))
        << result.out;
    EXPECT_EQ(MarkOf(work, "副本/变电清单.gsp9", "YT1-5"), "手动录入");
}

TEST(QxhostPairSaveTest, SaveAsRefusesTakenNamesAndSavesAProjectOpenReadOnly) {
    const struct {
        const char* name;
        const char* target;
        const char* says;
    } refused[] = {
        {"the bill's name is taken", "telecom-bill.tqd9", "telecom-bill.tqd9\" exists"},
        {"the estimate's name is taken", "telecom-estimate.tqd9", "telecom-estimate.gsp9\" exists"},
        {"its own name", kBill, "substation-bill.tqd9\" exists"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        CWorkFolder work;
        const CResult result = work.Script(std::string("save as ") + c.target + "\nquit\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Has(result.err, c.says)) << result.err;
        EXPECT_TRUE(Unchanged(work, "telecom-bill.tqd9"));
        EXPECT_TRUE(Unchanged(work, "telecom-estimate.gsp9"));
    }
    // A folder planted at the lock's name: the project opens read-only, saves under a new name.
    CWorkFolder work;
    std::filesystem::create_directory(work.Path("substation-bill.tqd9.~lock"));
    const CResult result = work.Script("save as other.tqd9\nquit\n");
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(std::filesystem::exists(work.Path("other.tqd9")));
    EXPECT_TRUE(std::filesystem::exists(work.Path("other.gsp9")));
}

TEST(QxhostPairSaveTest, StatusAndTheHostLogSayWhyAnEstimateIsNotLinked) {
    // Each case puts something different at the path the bill links to, and the reason has to
    // appear word for word after that path.
    const struct {
        const char* name;
        const char* content; // null: no file; empty: a folder
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "the file does not exist"},
        {"a folder", "", "it is a folder"},
        {"damaged", "<QxProject version=\"1\"><Header", "the file is not well-formed XML"},
        {"of another kind", "<Other/>", "not a project file"},
        {"of an unknown version", "<QxProject version=\"9\"/>", "unknown format version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkFolder work;
        std::string bill = TempDir::Read(work.Path(kBill));
        // Points the bill at a name the samples do not use, so the case alone decides what is
        // found there. The old name must occur in the bill: replace() throws when find() returned
        // npos.
        bill.replace(bill.find(kEstimate), std::string(kEstimate).size(), "linked.gsp9");
        TempDir::Write(work.Path(kBill), bill);
        // The null check comes first because *c.content would otherwise read through a null
        // pointer. With null neither branch runs and the path stays empty, which is the "missing"
        // case.
        if (c.content && !*c.content) {
            std::filesystem::create_directory(work.Path("linked.gsp9"));
        } else if (c.content) {
            TempDir::Write(work.Path("linked.gsp9"), c.content);
        }
        // The bill still opens and the session ends with status 0: a failed link is reported, it
        // does not stop the work.
        const CResult result = work.Script("status\nhostlog\nmessages\nquit\n");
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        const std::string linked = work.Path("linked.gsp9").string();
        EXPECT_TRUE(Has(result.out, "estimate: not linked (cannot open project file \"" + linked +
                                        "\": " + c.reason))
            << result.out;
        EXPECT_TRUE(Has(result.out, "not linked: cannot open project file \"" + linked))
            << result.out;
        // The plug-in itself stays silent.
        EXPECT_FALSE(Has(result.out, "message \"")) << result.out;
    }
}

TEST(QxhostPairSaveTest, StatusNamesTheOpenBillThatHoldsASharedEstimate) {
    CWorkFolder work;
    // The copy names the same estimate as the first bill and lies in the same folder, so both
    // resolve to one file. The bill opened first holds it, and "status" then speaks of the second,
    // which is the active one.
    std::filesystem::copy_file(work.Path(kBill), work.Path("second.tqd9"));
    const CResult result = work.Script("open second.tqd9\nstatus\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_TRUE(Has(result.out, "estimate: not linked (estimate file \"" +
                                    work.Path(kEstimate).string() +
                                    "\" is linked to the open bill project \"" +
                                    work.Path(kBill).string() + "\")"))
        << result.out;
}

} // namespace
