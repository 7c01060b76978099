// Seeded random sessions on copies of both sample pairs: entries by the three ways, undo, redo,
// locating across disciplines, a second editor, apportioning, saves (some of them made to fail)
// and reopening. After every save both pairs agree on disk; undoing every step and saving gives the
// bill's bytes back. A failing sequence names its seed (QX_RANDOM_SEED picks another base).
#include "PairOnDisk.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "tests/allocation/DialogTestSupport.h"
#include "tests/quantity_input/QuantityWorkbenchFixture.h"
#include "vendrel/swt/Window.h"

#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <sstream>

namespace {

using plinthar::listctrl::CListCtrlDriver;
using refhost::workbench::CBillEditor;

constexpr int kSequences = 8;
constexpr int kStepsPerSequence = 40;
// The eight sequences use this value and the seven after it, unless QX_RANDOM_SEED names another
// base.
constexpr unsigned kDefaultBaseSeed = 20261224;
// Suffix of the copies SetUp puts beside the samples; they are the reference for agreement and for
// the final byte comparison.
constexpr char kUntouched[] = ".untouched";

struct CPairFiles {
    const char* bill;
    const char* estimate;
};
// The order counts: the test opens the first pair, SwitchEditor opens the second when needed, and
// Apportion works on the first alone.
constexpr CPairFiles kPairs[] = {{"substation-bill.tqd9", "substation-estimate.gsp9"},
                                 {"telecom-bill.tqd9", "telecom-estimate.gsp9"}};

unsigned BaseSeed() {
    const char* text = std::getenv("QX_RANDOM_SEED");
    // strtoul gives 0 for text that does not start with a number, so such a setting runs with base
    // 0.
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kDefaultBaseSeed;
}

// Every division and bill item of the project, depth first.
void CollectNodes(ZjQdProjectLib::IItemLayerNode* layer,
                  std::vector<ZjQdProjectLib::IBillNode*>& nodes) {
    // A null layer adds nothing, and the loop conditions below treat a null item or child list as
    // empty.
    if (!layer) {
        return;
    }
    nodes.push_back(layer);
    ZjQdProjectLib::IBillItemList* items = layer->GetBillItemList();
    for (int index = 0; items && index < items->GetCount(); ++index) {
        nodes.push_back(items->GetAt(index));
    }
    ZjQdProjectLib::IItemLayerNodeList* children = layer->GetChildList();
    for (int index = 0; children && index < children->GetCount(); ++index) {
        CollectNodes(children->GetNodeAt(index), nodes);
    }
}

// The identifiers the apportioning dialog gives the sub-items the first time it shows them
// (unconverted ones as a parameter, bill ones as an attribute), and keeps: the one difference a
// session undone to its start leaves in the bill.
std::string WithoutAssignedIdentifiers(const std::string& bytes) {
    // The pattern takes the whole line, indentation and line end included, so removing it leaves
    // no blank line behind. Excluding quotes from the value keeps a match inside one element. The
    // expression is static because compiling it is costly and it never changes.
    static const std::regex assigned(
        " *<(Param|Attribute) name=\"未转换组件唯一标识符\" value=\"[^\"]*\"/>\n");
    return std::regex_replace(bytes, assigned, "");
}

// Holds the steps of a session and what they share: the random engine that decides them, the text
// log that failure messages print, and the bytes that undoing must lead back to. The steps act on
// the active editor, so what one does depends on those before it.
class RandomSessionTest : public quantitytest::QuantityWorkbenchTest,
                          public ::testing::WithParamInterface<int> {
protected:
    // The base fixture goes first because the sample files must be in m_dir before they can be
    // copied. The copies are made before an editor is opened, so no session step has touched them.
    void SetUp() override {
        QuantityWorkbenchTest::SetUp();
        orvane::commkit::SetLogFolder(m_dir.Folder());
        for (const CPairFiles& pair : kPairs) {
            for (const char* file : {pair.bill, pair.estimate}) {
                std::filesystem::copy_file(m_dir.Path(file),
                                           m_dir.Path(file).string() + kUntouched);
            }
        }
    }

    void TearDown() override {
        // The log folder is reset while the base fixture is still set up, in reverse of SetUp, so
        // the host log no longer points into m_dir when the base is torn down.
        orvane::commkit::SetLogFolder(CString());
        QuantityWorkbenchTest::TearDown();
    }

    CBillEditor* EditorOf(const char* bill) const {
        // Editors are matched by file path, and null means that the bill is not open; SwitchEditor
        // relies on this to tell when to open the second one.
        for (CBillEditor* editor : m_workbench->GetBillEditors()) {
            if (editor->Project().GetFilePath() == SamplePath(bill)) {
                return editor;
            }
        }
        return nullptr;
    }
    const CPairFiles& PairOf(CBillEditor* editor) const {
        // An editor that is not the first pair's is taken to belong to the second, which holds
        // because the session opens just these two bills.
        return editor == EditorOf(kPairs[0].bill) ? kPairs[0] : kPairs[1];
    }
    // Gives 0 to count - 1, and count must be at least 1. Steps draw from the one engine, so
    // adding, removing or reordering a call changes what a given seed replays.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void LocateAnywhere() {
        CBillEditor* editor = m_workbench->GetActiveBillEditor();
        // Gathered afresh each time, since undo, entries and reopening can change the tree and
        // leave older node pointers useless.
        std::vector<ZjQdProjectLib::IBillNode*> nodes;
        for (int index = 0; index < editor->Project().GetTopNodeCount(); ++index) {
            CollectNodes(editor->Project().GetTopNodeAt(index), nodes);
        }
        editor->SetLocatedNode(nodes[Pick(static_cast<int>(nodes.size()))]);
        m_log << "locate; ";
    }
    // A row of a shown plug-in panel, entered by the button, a double click or a drag.
    void Enter() {
        std::vector<CString> panels;
        for (const CString& id : Area().GetShownPanelIds()) {
            // Shown panels for which Panel returns null are passed over; what remains can be
            // driven through its list.
            if (Panel(id)) {
                panels.push_back(id);
            }
        }
        if (panels.empty()) {
            // With no panel to enter from, the step moves to another node instead, which may bring
            // one up for later steps.
            return LocateAnywhere();
        }
        CGsQuantityInputPart* panel = Show(panels[Pick(static_cast<int>(panels.size()))]);
        const int rows = panel->GetList()->GetItemCount();
        // Pick needs at least one row, so an empty list ends the step, and nothing is logged for
        // it.
        if (rows == 0) {
            return;
        }
        const int row = Pick(rows);
        const int way = Pick(3);
        // Logged before the entry is made, so that a failure during it already names the step.
        m_log << "enter " << panel->GetList()->GetItemText(row, 0).ToUtf8() << " by "
              << (way == 0   ? "button"
                  : way == 1 ? "double click"
                             : "drag")
              << "; ";
        rcp::swt::refhost::ScriptedDriver driver;
        // Scripted before the entry, so that a message raised on the way is answered and the
        // session does not wait for a person.
        driver.answer(IDOK);
        if (way == 0) {
            // The click selects the row first, because PressInsert is not told which row to enter.
            CListCtrlDriver::Click(*panel->GetList(), row);
            Area().PressInsert();
        } else if (way == 1) {
            CListCtrlDriver::DoubleClick(*panel->GetList(), row);
        } else {
            // The drop target has to be known before the drag starts; it is the bill view of the
            // editor active at that moment.
            driver.dropOn(m_workbench->GetActiveBillEditor()->GetBillView().GetHandle());
            CListCtrlDriver::Drag(*panel->GetList(), row);
        }
    }
    void Toggle() {
        for (const CString& id : Area().GetShownPanelIds()) {
            if (CGsQuantityInputPart* panel = Panel(id)) {
                // Clicks the button on the first shown plug-in panel and returns; without such a
                // panel the step does nothing.
                panel->GetTabContainer()
                    ->FindButton(CGsQuantityInputPart::kHideEnteredButtonId)
                    ->click();
                m_log << "toggle; ";
                return;
            }
        }
    }
    void SwitchEditor() {
        CBillEditor* telecom = EditorOf(kPairs[1].bill);
        if (!telecom) {
            Open(kPairs[1].bill);
        } else {
            CBillEditor* active = m_workbench->GetActiveBillEditor();
            // The first bill's editor can be dereferenced here: the test opens it at the start,
            // and Reopen is the one step that closes it and opens it again at once.
            m_workbench->ActivateEditor(active == telecom ? *EditorOf(kPairs[0].bill) : *telecom);
        }
        m_log << "editor " << m_workbench->GetActiveBillEditor()->getTitle().ToUtf8() << "; ";
    }
    // Part of a cap component onto one bill sub-item, when the substation bill is active and
    // holds no apportioning step yet.
    void Apportion() {
        CBillEditor* editor = m_workbench->GetActiveBillEditor();
        // The undo titles tell whether an apportioning is in effect. Undoing it removes its title
        // and lets a later step apportion again, as does reopening the bill, which starts a new
        // history.
        const auto titles = m_workbench->Services()
                                .SoftwareListeners()
                                .GetHistory(editor->GetBillProject())
                                .GetUndoTitles();
        if (editor != EditorOf(kPairs[0].bill) ||
            std::find(titles.begin(), titles.end(), CString(L"录入未转换组件")) != titles.end()) {
            return;
        }
        m_log << "apportion; ";
        rcp::swt::refhost::ScriptedDriver driver;
        // The handlers and both answers are set up before ShowUnconvertedComponents is called at
        // the end, because the windows they serve open during that call.
        driver.onWindow(L"录入未转换组件", [](rcp::application::Window& window) {
            allocationtest::ClickCell(allocationtest::ListOf(window), L"组件名称",
                                      L"耐张塔保护帽 C15", L"操作");
            allocationtest::Press(window, L"确定");
        });
        driver.onWindow(L"设置分摊量", [](rcp::application::Window& window) {
            allocationtest::ClickCell(allocationtest::ListOf(window), L"清单名称", L"保护帽 耐张塔",
                                      L"分摊");
            allocationtest::Press(window, L"关闭");
        });
        driver.answer(IDOK).answer(IDOK);
        m_workbench->ShowUnconvertedComponents();
    }
    // Saves the active editor, now and then first under a fault that must stop the save; after
    // it both pairs agree on disk.
    void Save() {
        CBillEditor* editor = m_workbench->GetActiveBillEditor();
        rcp::swt::refhost::ScriptedDriver driver;
        driver.answer(IDOK);
        // Of the five values, 0 makes writes fail, 1 blocks the estimate, 2 blocks the bill, and 3
        // and 4 save normally, so about three saves in five meet a fault first.
        const int fault = Pick(5);
        if (fault == 0) {
            m_log << "save under failing writes; ";
            // Lives to the end of this block, so the fault is over before the plain save further
            // down.
            const orvane::commkit::CFailingWrites failing;
            EXPECT_FALSE(m_workbench->SaveEditor(*editor)) << m_log.str();
        } else if (fault <= 2) {
            const CPairFiles& pair = PairOf(editor);
            m_log << "save with the " << (fault == 1 ? "estimate" : "bill") << " in the way; ";
            const pairtest::CFileInTheWay inTheWay(
                m_dir.Path(fault == 1 ? pair.estimate : pair.bill));
            EXPECT_FALSE(m_workbench->SaveEditor(*editor)) << m_log.str();
        }
        // A stopped save must not leave one file of a pair new and the other old, so the files are
        // compared before the next save can cover it up.
        if (fault <= 2) {
            ExpectPairsAgree();
        }
        m_log << "save; ";
        // After a fault this is the second attempt on the same editor, and it has to succeed: a
        // failed save may not leave the editor unable to save.
        EXPECT_TRUE(m_workbench->SaveEditor(*editor)) << m_log.str();
        ExpectPairsAgree();
    }
    void ExpectPairsAgree() {
        // Both pairs are checked, whichever was saved, so a save that spoils the other pair's
        // files is noticed as well. An empty list means agreement.
        for (const CPairFiles& pair : kPairs) {
            const pairtest::CPairOnDisk untouched(m_dir.Path(pair.bill).string() + kUntouched,
                                                  m_dir.Path(pair.estimate).string() + kUntouched);
            EXPECT_EQ(untouched.Disagreements(m_dir.Path(pair.bill), m_dir.Path(pair.estimate)),
                      std::vector<std::string>{})
                << pair.bill << " after: " << m_log.str();
        }
    }
    void UndoEverythingAndSave() {
        for (CBillEditor* editor : m_workbench->GetBillEditors()) {
            // Undo takes no editor and works on the active one, so each editor is activated before
            // its history is emptied.
            m_workbench->ActivateEditor(*editor);
            while (m_workbench->Undo()) {
            }
            // Undoing changes the open project; the save is needed before the files on disk can be
            // compared.
            EXPECT_TRUE(m_workbench->SaveEditor(*editor)) << m_log.str();
        }
        ExpectPairsAgree();
        for (const CPairFiles& pair : kPairs) {
            // A reopened bill can be undone no further than its last reopening, so its bytes from
            // then are the target; otherwise the copy from SetUp is. A bill never opened must
            // still equal that copy.
            const auto reopened = m_reopenedBytes.find(pair.bill);
            const std::string start =
                reopened != m_reopenedBytes.end()
                    ? reopened->second
                    : TempDir::Read(m_dir.Path(pair.bill).string() + kUntouched);
            // The identifiers are removed from both sides, because a bill reopened after
            // apportioning may already hold them in its starting bytes.
            EXPECT_EQ(WithoutAssignedIdentifiers(TempDir::Read(m_dir.Path(pair.bill))),
                      WithoutAssignedIdentifiers(start))
                << pair.bill << " after: " << m_log.str();
        }
    }
    // Saves the active editor, closes it and opens its file again: its history starts anew,
    // from the bytes saved now.
    void Reopen() {
        CBillEditor* editor = m_workbench->GetActiveBillEditor();
        // Looked up before the editor is closed, since PairOf needs an open editor to compare
        // with.
        const char* bill = PairOf(editor).bill;
        m_log << "reopen " << bill << "; ";
        // A failed ASSERT leaves just this method; the HasFailure check in the test's loop then
        // ends the session.
        ASSERT_TRUE(m_workbench->SaveEditor(*editor)) << m_log.str();
        ExpectPairsAgree();
        m_workbench->CloseEditor(*editor);
        ASSERT_TRUE(Open(bill));
        m_reopenedBytes[bill] = TempDir::Read(m_dir.Path(bill));
    }

    std::mt19937 m_random;
    // The steps so far, as text; failure messages print it so that the sequence can be read
    // without running it again.
    std::ostringstream m_log;
    // A bill's bytes when it was last opened again, where undoing everything leads back to.
    std::map<std::string, std::string> m_reopenedBytes;
};

TEST_P(RandomSessionTest, PairsAgreeAfterEverySaveAndUndoingAllGivesTheBillBack) {
    const unsigned seed = BaseSeed() + static_cast<unsigned>(GetParam());
    // Names the base as well as the seed. With parameter 3 and the default base, the seed is
    // 20261227 and the base shown 20261224; setting that base and running the same parameter
    // replays the sequence.
    SCOPED_TRACE("seed " + std::to_string(seed) + " (QX_RANDOM_SEED=" +
                 std::to_string(seed - static_cast<unsigned>(GetParam())) + ")");
    m_random.seed(seed);
    ASSERT_TRUE(Open(kPairs[0].bill));
    // Stops at the first failure, so the log ends near the step that caused it.
    for (int step = 0; step < kStepsPerSequence && !HasFailure(); ++step) {
        // Of the values 0 to 10, three lead to Enter, so entries are the most frequent step;
        // default is reached by 10 alone.
        switch (Pick(11)) {
        case 0:
        case 1:
        case 2:
            Enter();
            break;
        case 3:
            m_log << "undo; ";
            // The result is ignored because having nothing to undo is an ordinary state in a
            // random session; the same goes for redo.
            m_workbench->Undo();
            break;
        case 4:
            m_log << "redo; ";
            m_workbench->Redo();
            break;
        case 5:
            LocateAnywhere();
            break;
        case 6:
            SwitchEditor();
            break;
        case 7:
            Apportion();
            break;
        case 8:
            Toggle();
            break;
        case 9:
            Reopen();
            break;
        default:
            Save();
            break;
        }
    }
    UndoEverythingAndSave();
}

// Range leaves out its end, so the parameters are 0 to 7, one seed for each.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessionTest, ::testing::Range(0, kSequences));

} // namespace
