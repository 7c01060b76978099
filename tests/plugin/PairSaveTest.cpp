// A bill project and its estimate stay true to each other: sessions on copies of the samples and
// on small pairs, each followed by reading both files back and checking every entered id of the
// bill against the estimate's mark and count.
#include "CProjectListener.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "PairOnDisk.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "tests/quantity_input/QuantityWorkbenchFixture.h"

#include <cerrno>
#include <functional>
#include <gmock/gmock.h>
#include <ostream>

namespace {

using plinthar::listctrl::CListCtrlDriver;
using quantitytest::kBuildingPanel;
using quantitytest::kTelecomPanel;
using refhost::workbench::CBillEditor;

// Sample files as named inside the test's folder; sessions change these copies.
constexpr char kSubstationBill[] = "substation-bill.tqd9";
constexpr char kSubstationEstimate[] = "substation-estimate.gsp9";
constexpr char kTelecomBill[] = "telecom-bill.tqd9";
constexpr char kTelecomEstimate[] = "telecom-estimate.gsp9";
// Appended to the whole file name, so the baseline of substation-bill.tqd9 is
// substation-bill.tqd9.untouched beside it.
constexpr char kUntouched[] = ".untouched";
// The substation bill's first building item, the building row YT1-5 (id 100001), and a bill
// item of installation; the telecom bill's item and its telecom row YZ2-15.
constexpr wchar_t kBuildingItem[] = L"010101003001";
constexpr wchar_t kBuildingRow[] = L"YT1-5";
constexpr wchar_t kInstallationItem[] = L"BA1101010";
constexpr wchar_t kTelecomItem[] = L"BE1101001";
constexpr wchar_t kTelecomRow[] = L"YZ2-15";

// Declared ahead because each needs the other: a case's session takes the fixture, and the fixture
// takes a case as its parameter.
class PairSaveTest;

// One test as data: what to do with the workbench, and which file pairs must agree once it is
// done.
struct CPairCase {
    // Also becomes the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The bill and estimate files whose pair is checked after the session.
    std::vector<std::pair<const char*, const char*>> pairs;
    // Runs between taking the baselines and comparing. An ASSERT in it leaves only the session, so
    // the pairs are compared even then.
    std::function<void(PairSaveTest&)> session;
};

// gtest finds this by the argument's type and prints the case name in place of the object's raw
// bytes.
void PrintTo(const CPairCase& pairCase, std::ostream* out) {
    *out << pairCase.name;
}

class PairSaveTest : public quantitytest::QuantityWorkbenchTest,
                     public ::testing::WithParamInterface<CPairCase> {
public:
    using QuantityWorkbenchTest::Area;
    using QuantityWorkbenchTest::Locate;
    using QuantityWorkbenchTest::m_dir;
    using QuantityWorkbenchTest::m_workbench;
    using QuantityWorkbenchTest::Open;
    using QuantityWorkbenchTest::PanelRows;
    using QuantityWorkbenchTest::RowOf;
    using QuantityWorkbenchTest::SamplePath;
    using QuantityWorkbenchTest::Show;
    using QuantityWorkbenchTest::WriteSmallPair;

    void SetUp() override {
        QuantityWorkbenchTest::SetUp();
        // HostLog() reads host.log from this same folder, so the log has to be directed here
        // before a session starts.
        orvane::commkit::SetLogFolder(m_dir.Folder());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, before the base class tears down.
        orvane::commkit::SetLogFolder(CString());
        QuantityWorkbenchTest::TearDown();
    }

    // Keeps a copy of each file as it is before the session, to measure the pair against.
    void KeepUntouched(const char* file) {
        // Removed first: MinGW's copy_file takes every existing target for the source itself.
        const std::filesystem::path untouched = m_dir.Path(file).string() + kUntouched;
        std::filesystem::remove(untouched);
        std::filesystem::copy_file(m_dir.Path(file), untouched);
    }
    std::vector<std::string> Disagreements(const char* bill, const char* estimate) const {
        const pairtest::CPairOnDisk pair(m_dir.Path(bill).string() + kUntouched,
                                         m_dir.Path(estimate).string() + kUntouched);
        return pair.Disagreements(m_dir.Path(bill), m_dir.Path(estimate));
    }

    // Locates the bill item, shows the panel and enters the row by the insert button.
    void Enter(CBillEditor* editor, const wchar_t* item, const wchar_t* panelId,
               const wchar_t* row) {
        // The order matters: which panels can be shown depends on the located item, the row is
        // looked up in the shown panel, and the insert button acts on the clicked row.
        Locate(editor, item);
        CGsQuantityInputPart* panel = Show(panelId);
        ASSERT_TRUE(panel);
        const int index = RowOf(panel, row);
        // RowOf gives -1 for a row that is not listed, which must not reach Click. A fatal failure
        // returns from Enter only; the session carries on.
        ASSERT_GE(index, 0) << CString(row).ToUtf8();
        CListCtrlDriver::Click(*panel->GetList(), index);
        ASSERT_TRUE(Area().PressInsert());
    }
    // The saves that `quit` answered with yes makes: every dirty editor, in editor order.
    void SaveAll() {
        for (CBillEditor* editor : m_workbench->GetBillEditors()) {
            if (editor->isDirty()) {
                // Not fatal, so one editor that fails to save does not keep the later ones from
                // being tried.
                EXPECT_TRUE(m_workbench->SaveEditor(*editor)) << editor->getTitle().ToUtf8();
            }
        }
    }
    // The plug-in's own estimate object linked to the editor's bill project.
    refhost::model::CBillProject* PluginEstimate(CBillEditor* editor) {
        CProjectListener* listener =
            CQxBillGsQuantityInputRCPPlugin::GetInstance()->GetProjectListener();
        // Null when the bill has no linked estimate or the linked object is of another type;
        // sessions test the pointer itself to see whether a link exists.
        return dynamic_cast<refhost::model::CBillProject*>(
            listener->GetEstimateProject(editor->GetBillProject()));
    }
    // How many more entered records the bill file holds than its untouched copy.
    int EnteredMore(const char* bill) const {
        // A net total over all ids: an entry gained on one row and one lost on another give 0.
        // Telling rows apart is left to Disagreements().
        int more = 0;
        for (const auto& [id, times] : pairtest::EnteredIds(m_dir.Path(bill))) {
            more += times;
        }
        for (const auto& [id, times] :
             pairtest::EnteredIds(m_dir.Path(bill).string() + kUntouched)) {
            more -= times;
        }
        return more;
    }
    std::string HostLog() const { return TempDir::Read(m_dir.Path("host.log")); }
    // The whole file as a string, so comparing it with Untouched() shows any change at all, not
    // only changed entries.
    std::string Bytes(const char* file) const { return TempDir::Read(m_dir.Path(file)); }
    std::string Untouched(const char* file) const {
        return TempDir::Read(m_dir.Path(file).string() + kUntouched);
    }
    // The texts of the message boxes shown so far.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const auto& box : rcp::swt::refhost::MessageBoxes()) {
            // The bar marks where the caption ends, so a search for "保存工程|" matches the end of a
            // caption and not that phrase within the text.
            boxes.push_back(box.caption.ToUtf8() + "|" + box.text.ToUtf8());
        }
        return boxes;
    }
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Files a save leaves beside the pair when it did not end well: temporary files, the intent
// record, links to old content.
std::vector<std::string> SaveLeftovers(const std::filesystem::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (Has(name, ".~tmp") || Has(name, ".~commit") || Has(name, ".~old")) {
            left.push_back(name);
        }
    }
    return left;
}

// A small pair: the bill of WriteSmallPair, and an estimate whose building root "E" holds the
// entry "X" itself, beside its sub-layer "E1" with "A"; X's id lies beyond 2^53, where a
// double no longer tells it from its neighbours.
constexpr wchar_t kFarId[] = L"9007199254740993";
void WriteLayeredPair(PairSaveTest& test, const CString& estimatePath) {
    // Runs first, because the estimate built below is saved afterwards and is the one that must
    // remain at estimatePath.
    test.WriteSmallPair();
    quantitytest::CProjectBuilder estimate = quantitytest::EstimateBuilder();
    auto* root = estimate.AddRoot(64, L"E", L"建筑");
    quantitytest::AddEntry(estimate, root, refhost::model::WastKind::Ration, L"0", kFarId, L"X");
    auto* layer = estimate.AddLayer(root, L"E1", L"分部");
    // A has the id 2^53 and X has 2^53 + 1. Converted to double both become 9007199254740992, so
    // code that passed ids through a double would take one row for the other.
    quantitytest::AddEntry(estimate, layer, refhost::model::WastKind::Ration, L"0",
                           L"9007199254740992", L"A");
    ASSERT_TRUE(estimate.Project().SaveProject(estimatePath));
}

const CPairCase kCases[] = {
    {"QuittingSavesTheEstimateOfTheBillThatIsNotActive",
     {{kSubstationBill, kSubstationEstimate}, {kTelecomBill, kTelecomEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* substation = t.Open(kSubstationBill);
         t.Enter(substation, kBuildingItem, kBuildingPanel, kBuildingRow);
         CBillEditor* telecom = t.Open(kTelecomBill);
         t.Enter(telecom, kTelecomItem, kTelecomPanel, kTelecomRow);
         // Makes the telecom editor the inactive one while it still has unsaved changes.
         t.m_workbench->ActivateEditor(*substation);
         t.SaveAll();
         // An entry missing from both files would count as agreement, so the new record in the
         // telecom bill is checked directly.
         EXPECT_EQ(t.EnteredMore(kTelecomBill), 1);
     }},
    {"AnUndoAfterAnotherDisciplineWasLocatedTakesTheMarkBack",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         // Moves on to an installation item, so the undo happens while the building row's own item
         // is no longer the located one.
         t.Locate(editor, kInstallationItem);
         ASSERT_TRUE(t.m_workbench->Undo());
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         // The undone entry must be gone from the saved bill; the pair comparison then requires
         // the row's old mark and count.
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 0);
     }},
    {"AnUndoAfterAnotherEditorWasActiveTakesTheMarkBack",
     {{kSubstationBill, kSubstationEstimate}, {kTelecomBill, kTelecomEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         t.Open(kTelecomBill);
         // Undo() is given no editor, so the editor whose entry is to be undone is made active
         // again first.
         t.m_workbench->ActivateEditor(*editor);
         ASSERT_TRUE(t.m_workbench->Undo());
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
     }},
    {"ABillLocatedWhereNoPanelIsShownStillSavesItsEstimate",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         // As a 2011版 bill, the residue-clearing divisions have no client editor at all.
         std::string bill = t.Bytes(kSubstationBill);
         // Edits the raw bytes and changes only the first occurrence. If the text were absent,
         // find would give npos and replace would throw, so the session cannot run on an unchanged
         // bill.
         bill.replace(bill.find("2014版"), std::string("2014版").size(), "2011版");
         TempDir::Write(t.m_dir.Path(kSubstationBill), bill);
         // The baseline taken before the session still has the old edition, so it is renewed from
         // the edited file.
         t.KeepUntouched(kSubstationBill);
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         t.Locate(editor, L"4.1");
         // Confirms the situation the session is about: no panel is shown when the save starts.
         EXPECT_TRUE(t.Area().GetShownPanelIds().empty());
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
     }},
    {"AFailedEstimateWriteStopsTheSaveSaysWhyAndARetrySavesBoth",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         // Set up after the entry, so that only the save meets the blocked path.
         pairtest::CFileInTheWay fault(t.m_dir.Path(kSubstationEstimate));
         // Drops earlier message boxes, so the count of one below belongs to the failing save
         // alone.
         rcp::swt::refhost::ClearRecords();
         EXPECT_FALSE(t.m_workbench->SaveEditor(*editor));
         const std::string estimate = t.SamplePath(kSubstationEstimate).ToUtf8();
         const std::vector<std::string> boxes = t.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(Has(boxes[0], "概算工程保存失败") && Has(boxes[0], estimate)) << boxes[0];
         // The reason must reach the log as well as the user, both times with the path of the
         // estimate.
         EXPECT_TRUE(Has(t.HostLog(), "概算工程保存失败") && Has(t.HostLog(), estimate))
             << t.HostLog();
         // Bill and estimate must both still count as changed, or the retry below would have
         // nothing to save.
         EXPECT_TRUE(editor->isDirty());
         EXPECT_TRUE(t.PluginEstimate(editor)->IsModified());
         // While the fault stands, the estimate's path is a folder, so the file has to be back
         // before its bytes are read.
         fault.Remove();
         // Only the estimate was blocked, yet the bill must be unchanged too: a bill written alone
         // would hold an entry that its estimate does not count.
         EXPECT_EQ(t.Bytes(kSubstationBill), t.Untouched(kSubstationBill));
         EXPECT_EQ(t.Bytes(kSubstationEstimate), t.Untouched(kSubstationEstimate));
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         EXPECT_FALSE(editor->isDirty());
         EXPECT_FALSE(t.PluginEstimate(editor)->IsModified());
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
     }},
    {"AFailedBillWriteLeavesTheEstimateUnwrittenAndARetrySavesBoth",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         // The reverse fault: now the bill cannot be written, and the estimate must not get ahead
         // of it.
         pairtest::CFileInTheWay fault(t.m_dir.Path(kSubstationBill));
         rcp::swt::refhost::ClearRecords();
         EXPECT_FALSE(t.m_workbench->SaveEditor(*editor));
         const std::vector<std::string> boxes = t.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         // The caption and the path tell this failure from that of the estimate, whose message has
         // its own wording.
         EXPECT_TRUE(Has(boxes[0], "保存工程|") &&
                     Has(boxes[0], t.SamplePath(kSubstationBill).ToUtf8()))
             << boxes[0];
         EXPECT_TRUE(editor->isDirty());
         fault.Remove();
         // The estimate's path was free all along, so unchanged bytes show that it was not written
         // for a bill that failed.
         EXPECT_EQ(t.Bytes(kSubstationEstimate), t.Untouched(kSubstationEstimate));
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
     }},
    {"TheBillsRenameFailingAfterTheEstimatesPutsTheEstimateBackAndARetrySavesBoth",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         rcp::swt::refhost::ClearRecords();
         {
             // Renamed first: the intent record, then the estimate; the bill's fails.
             const orvane::commkit::CFailingStep fault(orvane::commkit::FileStep::Rename, EIO, 2);
             EXPECT_FALSE(t.m_workbench->SaveEditor(*editor));
         }
         const std::vector<std::string> boxes = t.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(Has(boxes[0], t.SamplePath(kSubstationBill).ToUtf8()) &&
                     Has(boxes[0], "Input/output error") && Has(boxes[0], "put back"))
             << boxes[0];
         EXPECT_EQ(t.Bytes(kSubstationEstimate), t.Untouched(kSubstationEstimate));
         EXPECT_EQ(t.Bytes(kSubstationBill), t.Untouched(kSubstationBill));
         EXPECT_EQ(SaveLeftovers(t.m_dir.Path("")), std::vector<std::string>{});
         EXPECT_TRUE(editor->isDirty());
         EXPECT_TRUE(t.PluginEstimate(editor)->IsModified());
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
     }},
    {"AFailedFolderSyncAfterTheRenamesIsReportedAndTheNextSaveIsNotRefused",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         rcp::swt::refhost::ClearRecords();
         {
             // The intent record's own folder sync goes through; the one after the renames fails.
             const orvane::commkit::CFailingStep fault(orvane::commkit::FileStep::FolderSync, EIO,
                                                       1);
             EXPECT_FALSE(t.m_workbench->SaveEditor(*editor));
         }
         const std::vector<std::string> boxes = t.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(Has(boxes[0], "Input/output error") && Has(boxes[0], "may not survive"))
             << boxes[0];
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
         EXPECT_TRUE(editor->isDirty());
         rcp::swt::refhost::ClearRecords();
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor)) << t.Boxes().size();
         EXPECT_FALSE(editor->isDirty());
         EXPECT_EQ(SaveLeftovers(t.m_dir.Path("")), std::vector<std::string>{});
     }},
    {"AnIntentRecordThatCannotBeWrittenStopsTheSaveBeforeAnyFileIsReplaced",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* editor = t.Open(kSubstationBill);
         t.Enter(editor, kBuildingItem, kBuildingPanel, kBuildingRow);
         rcp::swt::refhost::ClearRecords();
         {
             // The first rename of a save is the intent record's.
             const orvane::commkit::CFailingStep fault(orvane::commkit::FileStep::Rename, EIO);
             EXPECT_FALSE(t.m_workbench->SaveEditor(*editor));
         }
         const std::vector<std::string> boxes = t.Boxes();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_TRUE(Has(boxes[0], "cannot write the save's intent record: ") &&
                     Has(boxes[0], "Input/output error"))
             << boxes[0];
         EXPECT_EQ(t.Bytes(kSubstationEstimate), t.Untouched(kSubstationEstimate));
         EXPECT_EQ(t.Bytes(kSubstationBill), t.Untouched(kSubstationBill));
         EXPECT_EQ(SaveLeftovers(t.m_dir.Path("")), std::vector<std::string>{});
         EXPECT_TRUE(editor->isDirty());
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         EXPECT_EQ(t.EnteredMore(kSubstationBill), 1);
     }},
    {"SavingAnotherBillNeverWritesTheEstimateOfTheShownOne",
     {{kSubstationBill, kSubstationEstimate}, {kTelecomBill, kTelecomEstimate}},
     [](PairSaveTest& t) {
         CBillEditor* substation = t.Open(kSubstationBill);
         t.Enter(substation, kBuildingItem, kBuildingPanel, kBuildingRow);
         CBillEditor* telecom = t.Open(kTelecomBill);
         t.Enter(telecom, kTelecomItem, kTelecomPanel, kTelecomRow);
         t.m_workbench->ActivateEditor(*substation);
         // Brings up the substation's panel, so the estimate on display belongs to another bill
         // than the one saved next.
         ASSERT_TRUE(t.Show(kBuildingPanel));
         {
             // The inner block ends the fault: its destructor puts the telecom estimate back
             // before SaveAll() needs it. The expected failure also shows that saving the telecom
             // bill does reach for its own estimate.
             pairtest::CFileInTheWay fault(t.m_dir.Path(kTelecomEstimate));
             EXPECT_FALSE(t.m_workbench->SaveEditor(*telecom));
         }
         // Neither pair moved: the shown panel's estimate waits for its own bill.
         EXPECT_EQ(t.Bytes(kSubstationEstimate), t.Untouched(kSubstationEstimate));
         t.SaveAll();
     }},
    {"ASecondBillLinkingTheSameEstimateOpensWithoutTheLinkUntilTheFirstCloses",
     {{kSubstationBill, kSubstationEstimate}},
     [](PairSaveTest& t) {
         // Copied before anything is entered, so the second bill links the same estimate and holds
         // no entry of this session.
         std::filesystem::copy_file(t.m_dir.Path(kSubstationBill), t.m_dir.Path("second.tqd9"));
         CBillEditor* first = t.Open(kSubstationBill);
         t.Enter(first, kBuildingItem, kBuildingPanel, kBuildingRow);
         CBillEditor* second = t.Open("second.tqd9");
         // The refusal has to name the bill that already holds the estimate, so the path of the
         // first one is looked for in the error and in the log.
         const std::string holder = t.SamplePath(kSubstationBill).ToUtf8();
         EXPECT_TRUE(Has(second->GetEstimateLinkError().ToUtf8(), holder))
             << second->GetEstimateLinkError().ToUtf8();
         EXPECT_TRUE(Has(t.HostLog(), holder)) << t.HostLog();
         EXPECT_FALSE(t.PluginEstimate(second));
         t.Locate(second, kBuildingItem);
         // Without a linked estimate the panel can still be shown, but it has no rows to offer.
         EXPECT_TRUE(t.PanelRows(t.Show(kBuildingPanel)).empty());
         // The first bill's entry must be on disk before both editors close, since the reopened
         // second bill reads the estimate from there.
         t.SaveAll();
         t.m_workbench->CloseEditor(*second);
         t.m_workbench->CloseEditor(*first);

         second = t.Open("second.tqd9");
         // The same file now gets its link, because the holder has been closed.
         EXPECT_TRUE(t.PluginEstimate(second));
         t.Locate(second, kBuildingItem);
         CGsQuantityInputPart* panel = t.Show(kBuildingPanel);
         EXPECT_FALSE(t.PanelRows(panel).empty());
         EXPECT_EQ(t.RowOf(panel, kBuildingRow), -1); // entered by the first bill
     }},
    {"EntriesOnALayerWithSubLayersAndIdsBeyond2To53AreTakenBack",
     {{"small-bill.tqd9", "small-estimate.gsp9"}},
     [](PairSaveTest& t) {
         // These files do not exist when the test starts, so the test body took no baseline for
         // them; the session does it right after writing them.
         WriteLayeredPair(t, t.SamplePath("small-estimate.gsp9"));
         t.KeepUntouched("small-bill.tqd9");
         t.KeepUntouched("small-estimate.gsp9");
         CBillEditor* editor = t.Open("small-bill.tqd9");
         t.Enter(editor, L"010101001001", kBuildingPanel, L"X");
         t.Enter(editor, L"010101001001", kBuildingPanel, L"A");
         // Undo takes back the latest entry first, so A goes and then X. Entering A again leaves
         // the final state at A counted once and X not at all.
         ASSERT_TRUE(t.m_workbench->Undo());
         ASSERT_TRUE(t.m_workbench->Undo());
         t.Enter(editor, L"010101001001", kBuildingPanel, L"A");
         ASSERT_TRUE(t.m_workbench->SaveEditor(*editor));
         // The far id is checked on its own: had the undo or the new entry mistaken one id for the
         // other, X would keep a count.
         EXPECT_EQ(pairtest::EstimateRows(t.m_dir.Path("small-estimate.gsp9"))[kFarId].count, 0);
     }},
    {"ACopyOfAnOpenProjectShowsItsTabAndKeepsAPairOfItsOwn",
     {{kSubstationBill, kSubstationEstimate},
      {"copy/substation-bill.tqd9", "copy/substation-estimate.gsp9"}},
     [](PairSaveTest& t) {
         std::filesystem::create_directory(t.m_dir.Path("copy"));
         // Copied before either project is opened, so both pairs start from the same content.
         for (const char* file : {kSubstationBill, kSubstationEstimate}) {
             std::filesystem::copy_file(t.m_dir.Path(file),
                                        t.m_dir.Path("copy") / std::filesystem::path(file));
         }
         t.KeepUntouched("copy/substation-bill.tqd9");
         t.KeepUntouched("copy/substation-estimate.gsp9");
         // The original stays open and unchanged; its pair is compared at the end too, so an entry
         // that landed in the wrong estimate would show there.
         t.Open(kSubstationBill);
         CBillEditor* copy = t.Open("copy/substation-bill.tqd9");
         // Only the copy's item is located, so the panel found below is shown for the copy while
         // the original is open.
         t.Locate(copy, kBuildingItem);
         EXPECT_THAT(t.Area().GetShownPanelIds(), ::testing::Contains(CString(kBuildingPanel)));
         t.Enter(copy, kBuildingItem, kBuildingPanel, kBuildingRow);
         ASSERT_TRUE(t.m_workbench->SaveEditor(*copy));
         EXPECT_EQ(t.EnteredMore("copy/substation-bill.tqd9"), 1);
     }},
};

TEST_P(PairSaveTest, BothFilesAgreeAfterTheSession) {
    const CPairCase& pairCase = GetParam();
    for (const auto& [bill, estimate] : pairCase.pairs) {
        // Files that a session creates itself are not there yet; such a session has to call
        // KeepUntouched on its own.
        if (std::filesystem::exists(m_dir.Path(bill))) {
            KeepUntouched(bill);
            KeepUntouched(estimate);
        }
    }
    pairCase.session(*this);
    for (const auto& [bill, estimate] : pairCase.pairs) {
        SCOPED_TRACE(std::string(bill) + " with " + estimate);
        // Compared with an empty list and not merely tested for emptiness, so a failure prints
        // every disagreement as a line of text.
        EXPECT_EQ(Disagreements(bill, estimate), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, PairSaveTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CPairCase>& info) {
                             // Names the tests after their cases; without this gtest would number
                             // them.
                             return std::string(info.param.name);
                         });

} // namespace
