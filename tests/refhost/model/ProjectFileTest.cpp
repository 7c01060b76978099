// Opening and saving project files: canonical round trips, damaged files, the open-file lock.
#include "ModelTestSupport.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "orvane/CFileToolkit.h"
#include "refhost/model/COpenFileRegistry.h"
#include "refhost/orvane/TestSeams.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace refhost::model;
using namespace ZjQdProjectLib;
using modeltest::CScratchDir;
using modeltest::ReadBytes;
using modeltest::WriteBytes;

namespace {

// A hand-written file: attributes out of canonical order, a comment, an element and an
// attribute the model does not know, values in unusual number forms.
const char* const kHandWritten = R"(<?xml version="1.0"?>
<!-- written by hand -->
<QxProject version="1" tool="notepad">
  <Nodes>
    <Layer name="建筑工程" code="1" kind="064">
      <Wastage mc="挖土方" kind="ration" id="7" ResType="0" l="1.50" rgf="0012.300" custom="x">
        <Note text="kept"/>
        <Attribute value="手动录入" name="是否已转换" by="hand"/>
      </Wastage>
    </Layer>
  </Nodes>
  <Header style="1" kind="3" identifier="{A}"><Attribute name="清单规范" value="2013版"/></Header>
  <Extra><Deep a="1"/></Extra>
</QxProject>
)";

} // namespace

// Compares two things: the bytes of two successive saves, and the model text of the built project
// with that of the reopened one. The second catches a value lost while opening, which two equally
// poor files might hide.
TEST(ProjectFileTest, SavedBuiltProjectReopensAndSavesToIdenticalBytes) {
    CScratchDir dir;
    auto project = modeltest::MakeSmallProject();
    ASSERT_TRUE(project->SaveProject(dir.File("a.gsp9")));

    CBillProject reopened;
    ASSERT_TRUE(reopened.OpenProjectFile(dir.File("a.gsp9"), L"", 0, 1))
        << reopened.GetLastError().ToUtf8();
    ASSERT_TRUE(reopened.SaveProject(dir.File("b.gsp9")));
    EXPECT_EQ(ReadBytes(dir.File("a.gsp9")), ReadBytes(dir.File("b.gsp9")));
    EXPECT_EQ(project->ToXmlText(), reopened.ToXmlText());
}

// Opens the hand-written file, checks that texts and numbers can both be read, then saves over it
// twice. The first save may reorder the file but has to keep the texts listed below; the second
// has to change nothing.
TEST(ProjectFileTest, HandWrittenFileKeepsEveryTextAndBecomesCanonicalOnFirstSave) {
    CScratchDir dir;
    WriteBytes(dir.File("hand.gsp9"), kHandWritten);
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("hand.gsp9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();

    IItemLayerNode* layer = project.GetTopNodeAt(0);
    ASSERT_NE(layer, nullptr);
    // The file spells the kind as 064. It reads as the number 64, while the check after the save
    // expects the original spelling to be written back.
    EXPECT_EQ(layer->GetNodeKind(), 64);
    IWastNode* ration = layer->GetWastageList()->GetAt(0);
    ASSERT_NE(ration, nullptr);
    // Text and number are two views of one value: the text stays 1.50 with its trailing zero, and
    // the number is 1.5. In the same way 0012.300 reads as 12.3.
    EXPECT_EQ(ration->GetRecordText(L"l"), L"1.50");
    EXPECT_DOUBLE_EQ(ration->GetQuantity(), 1.5);
    EXPECT_DOUBLE_EQ(ration->GetRecordNumber(L"rgf"), 12.3);
    EXPECT_EQ(ration->GetRecordText(L"custom"), L"x");

    // An empty path saves to the file the project was opened from, as the read that follows shows.
    ASSERT_TRUE(project.SaveProject(L""));
    const std::string first = ReadBytes(dir.File("hand.gsp9"));
    // The last text shows the reordering: the file had value, name, by, and finding value directly
    // before by means that name no longer stands between them. Note and Extra are elements the
    // model does not know, yet they are kept.
    for (const char* kept :
         {"tool=\"notepad\"", "kind=\"064\"", "l=\"1.50\"", "rgf=\"0012.300\"", "custom=\"x\"",
          "<Note text=\"kept\"", "<Deep a=\"1\"", "清单规范", "value=\"手动录入\" by=\"hand\""}) {
        EXPECT_NE(first.find(kept), std::string::npos) << kept;
    }
    // Comments are not part of what is kept, unlike unknown elements and attributes.
    EXPECT_EQ(first.find("written by hand"), std::string::npos);
    // The hand-written file has Nodes before Header and name before kind; canonical order turns
    // both round.
    EXPECT_LT(first.find("<Header"), first.find("<Nodes"));
    EXPECT_LT(first.find("kind=\"064\""), first.find("name=\"建筑工程\""));

    // A fresh project reads the canonical file, so identical bytes show that canonical form is a
    // fixed point and does not depend on state left over from the first open.
    CBillProject again;
    ASSERT_TRUE(again.OpenProjectFile(dir.File("hand.gsp9"), L"", 0, 0));
    ASSERT_TRUE(again.SaveProject(L""));
    EXPECT_EQ(ReadBytes(dir.File("hand.gsp9")), first);
}

// A file the reader scans as it stands (no comment, no declaration but UTF-8) with attributes in
// another order is saved in the canonical order too.
TEST(ProjectFileTest, APlainFileWithAttributesOutOfOrderIsSavedInTheCanonicalOrder) {
    CScratchDir dir;
    WriteBytes(dir.File("plain.tqd9"),
               "<QxProject version=\"1\"><Header identifier=\"{A}\" kind=\"1\"/><Nodes>"
               "<Layer name=\"建筑工程\" code=\"1\" kind=\"64\"><BillItem quantity=\"2\" "
               "extra=\"x\" name=\"挖土\" code=\"010101001001\"/></Layer></Nodes></QxProject>");
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("plain.tqd9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();
    ASSERT_TRUE(project.SaveProject(L""));
    const std::string saved = ReadBytes(dir.File("plain.tqd9"));
    for (const char* canonical :
         {"<Header kind=\"1\" identifier=\"{A}\"",
          "<Layer kind=\"64\" code=\"1\" name=\"建筑工程\"",
          "<BillItem code=\"010101001001\" name=\"挖土\" quantity=\"2\" extra=\"x\""}) {
        EXPECT_NE(saved.find(canonical), std::string::npos) << canonical << "\n" << saved;
    }
}

// A name given twice among an entry's Attribute children keeps its first place and takes the
// later value, as setting it twice would.
TEST(ProjectFileTest, AnAttributeNamedTwiceKeepsItsFirstPlaceAndTheLaterValue) {
    CScratchDir dir;
    WriteBytes(dir.File("twice.gsp9"),
               "<QxProject version=\"1\"><Header kind=\"1\"/><Nodes><Layer kind=\"64\" code=\"1\">"
               "<Wastage kind=\"ration\" id=\"7\"><Attribute name=\"录入次数\" value=\"1\"/>"
               "<Attribute name=\"是否已转换\" value=\"未录入\"/><Attribute name=\"录入次数\" "
               "value=\"2\"/></Wastage></Layer></Nodes></QxProject>");
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("twice.gsp9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();
    IWastNode* entry = project.GetTopNodeAt(0)->GetWastageList()->GetAt(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetAttribute(L"录入次数", L""), L"2");
    ASSERT_TRUE(project.SaveProject(L""));
    const std::string saved = ReadBytes(dir.File("twice.gsp9"));
    const std::size_t at = saved.find("name=\"录入次数\" value=\"2\"");
    ASSERT_NE(at, std::string::npos) << saved;
    EXPECT_LT(at, saved.find("name=\"是否已转换\""));
    EXPECT_EQ(saved.find("name=\"录入次数\"", at + 1), std::string::npos) << saved;
}

// What another or a newer host wrote inside any element the model knows is kept in its place
// through a save, so a save here never drops it.
TEST(ProjectFileTest, UnknownElementsInsideEveryKnownElementSurviveASave) {
    const char* const file = R"(<QxProject version="1">
  <Header kind="1"><HeaderNote n="header"/></Header>
  <LinkedFiles><FilesNote n="linked-files"/>
    <LinkedFile><Attribute name="概算工程" value="TRUE"/><FileNote n="linked-file"/></LinkedFile>
  </LinkedFiles>
  <Nodes><NodesNote n="nodes"/>
    <Layer kind="64" code="1"><LayerNote n="layer"/>
      <BillItem code="010101003001" name="挖基坑土方"><ItemNote n="bill-item"><Deep/></ItemNote>
        <Feature name="土壤类别" value=""/></BillItem>
    </Layer>
  </Nodes>
  <Components><ComponentsNote n="components"/>
    <Unconverted><GroupNote n="group"/>
      <Component category="保护帽" name="帽"><ComponentNote n="component"/>
        <SubItem name="子项"><Param name="基数" value="2"/><SubItemNote n="sub-item"/></SubItem>
      </Component>
    </Unconverted>
  </Components>
</QxProject>
)";
    CScratchDir dir;
    WriteBytes(dir.File("kept.tqd9"), file);
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("kept.tqd9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();
    ASSERT_TRUE(project.SaveProject(L""));
    const std::string saved = ReadBytes(dir.File("kept.tqd9"));
    const struct {
        const char* inside;
        const char* before; // the end of its parent (unknown elements follow the known ones)
    } cases[] = {
        {"header", "</Header>"},
        {"linked-files", "</LinkedFiles>"},
        {"linked-file", "</LinkedFile>"},
        {"nodes", "</Nodes>"},
        {"layer", "</Layer>"},
        {"bill-item", "</BillItem>"},
        {"components", "</Components>"},
        {"group", "</Unconverted>"},
        {"component", "</Component>"},
        {"sub-item", "</SubItem>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        const std::size_t at = saved.find(std::string("n=\"") + c.inside + "\"");
        ASSERT_NE(at, std::string::npos) << saved;
        EXPECT_NE(saved.find(c.before, at), std::string::npos) << saved;
    }
    EXPECT_NE(saved.find("<Deep/>"), std::string::npos) << "children of an unknown element too";
    CBillProject again;
    ASSERT_TRUE(again.OpenProjectFile(dir.File("kept.tqd9"), L"", 0, 0));
    EXPECT_EQ(again.ToXmlText(), project.ToXmlText());
}

TEST(ProjectFileTest, DamagedFilesAreRefusedWithTheirReasonAndChangeNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::string deep = [] {
        std::string text = "<QxProject version=\"1\"><Header/><Nodes>";
        for (int i = 0; i < 100; ++i) {
            text += "<Layer kind=\"1\">";
        }
        for (int i = 0; i < 100; ++i) {
            text += "</Layer>";
        }
        return text + "</Nodes></QxProject>";
    }();
    const Case cases[] = {
        // not this format
        {"empty", "", "XML"},
        {"text", "just some text", "XML"},
        {"other root", "<Project version=\"1\"><Header/></Project>", "not a project file"},
        // damaged
        {"truncated", "<QxProject version=\"1\"><Header><Attribute", "XML"},
        {"no header", "<QxProject version=\"1\"><Nodes/></QxProject>", "no Header"},
        {"two headers", "<QxProject version=\"1\"><Header/><Header/></QxProject>", "appears twice"},
        {"layer without kind",
         "<QxProject version=\"1\"><Header/><Nodes><Layer code=\"1\"/></Nodes></QxProject>",
         "kind code"},
        {"unknown wastage kind",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><Wastage kind=\"x\"/>"
         "</Layer></Nodes></QxProject>",
         "unknown kind"},
        {"header kind not a number", "<QxProject version=\"1\"><Header kind=\"a\"/></QxProject>",
         "not a number"},
        {"attribute without name",
         "<QxProject version=\"1\"><Header><Attribute value=\"1\"/></Header></QxProject>",
         "without a name"},
        {"too deep", deep, "deeper than"},
        // children the model gives a meaning, where they do not belong
        {"a bill item inside a bill item",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><BillItem><BillItem/>"
         "</BillItem></Layer></Nodes></QxProject>",
         "BillItem is not allowed inside a BillItem"},
        {"a layer inside a bill item",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><BillItem>"
         "<Layer kind=\"1\"/></BillItem></Layer></Nodes></QxProject>",
         "Layer is not allowed inside a BillItem"},
        {"a wastage inside a ration",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><Wastage kind=\"ration\">"
         "<Wastage kind=\"ration\"/></Wastage></Layer></Nodes></QxProject>",
         "Wastage is not allowed inside this entry"},
        {"two adjustment lists",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><Wastage kind=\"ration\">"
         "<RatAdjustXs/><RatAdjustXs/></Wastage></Layer></Nodes></QxProject>",
         "RatAdjustXs appears twice"},
        {"second records holding another element",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><Wastage kind=\"ration\">"
         "<SecondRecords><X/></SecondRecords></Wastage></Layer></Nodes></QxProject>",
         "SecondRecords holds X"},
        {"two material lists in a sub-item",
         "<QxProject version=\"1\"><Header/><Components><Unconverted><Component><SubItem>"
         "<Materials/><Materials/></SubItem></Component></Unconverted></Components></QxProject>",
         "Materials appears twice"},
        {"a material list holding another element",
         "<QxProject version=\"1\"><Header/><Components><Unconverted><Component><SubItem>"
         "<Materials><X/></Materials></SubItem></Component></Unconverted></Components>"
         "</QxProject>",
         "Materials holds X"},
        {"two groups of unconverted components",
         "<QxProject version=\"1\"><Header/><Components><Unconverted/><Unconverted/>"
         "</Components></QxProject>",
         "Unconverted appears twice"},
        // a name twice in one element, whether the model reads its attributes or not
        {"repeated record value",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\">"
         "<Wastage kind=\"ration\" dm=\"a\" dm=\"b\"/></Layer></Nodes></QxProject>",
         "duplicate attribute at offset 85"},
        {"repeated attribute of a list element",
         "<QxProject version=\"1\"><Header/><Nodes><Layer kind=\"1\"><Wastage kind=\"ration\">"
         "<RatAdjustXs x=\"1\" x=\"1\"/></Wastage></Layer></Nodes></QxProject>",
         "duplicate attribute at offset 97"},
        {"repeated attribute of a kept element",
         "<QxProject version=\"1\"><Header><Note a=\"1\" b=\"2\" a=\"3\"/></Header></QxProject>",
         "duplicate attribute at offset 49"},
        // unknown version
        {"no version", "<QxProject><Header/></QxProject>", "no format version"},
        {"version 2", "<QxProject version=\"2\"><Header/></QxProject>", "unknown format version"},
    };
    CScratchDir dir;
    auto original = modeltest::MakeSmallProject();
    ASSERT_TRUE(original->SaveProject(dir.File("good.gsp9")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = dir.File("bad.gsp9");
        WriteBytes(path, c.bytes);
        CBillProject project;
        ASSERT_TRUE(project.OpenProjectFile(dir.File("good.gsp9"), L"", 0, 0));
        const CString before = project.ToXmlText();
        EXPECT_FALSE(project.OpenProjectFile(path, L"", 0, 0));
        EXPECT_NE(project.GetLastError().ToUtf8().find(c.reason), std::string::npos)
            << project.GetLastError().ToUtf8();
        EXPECT_NE(project.GetLastError().Find(L"bad.gsp9"), -1);
        EXPECT_EQ(project.ToXmlText(), before);
        EXPECT_EQ(project.GetFilePath(), original->GetFilePath());
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

// Texts are held as the file spells them; bytes that are not UTF-8 read as U+FFFD and are
// written back as its UTF-8, so the first save is canonical.
TEST(ProjectFileTest, BrokenUtf8ReadsAsReplacementCharactersAndSavesCanonically) {
    // Covers several kinds of broken bytes. E5 before a quote is a cut-off sequence and gives one
    // U+FFFD, as does FF; C0 BC is an overlong form and gives two; 80 after a complete character
    // is a stray byte and gives one; ED A0 80 encodes a surrogate and gives three. The literals
    // are split where a digit or letter follows, because a hex escape would otherwise swallow it.
    CScratchDir dir;
    WriteBytes(dir.File("broken.gsp9"),
               "<QxProject version=\"1\"><Header><Attribute name=\"n\xE5\" value=\"\xFF"
               "1\" "
               "by=\"\xC0\xBC\"/></Header><Nodes><Layer kind=\"1\" name=\"\xE5\xBB\xBA\x80\">"
               "<Wastage kind=\"ration\" mc=\"a\xED\xA0\x80"
               "b\"/></Layer></Nodes></QxProject>");
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("broken.gsp9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();
    // The lookup uses the mended name, so mending applies to attribute names as well as to their
    // values.
    EXPECT_EQ(project.GetProjectHeader()->GetAttribute(L"n\xFFFD"), L"\xFFFD"
                                                                    L"1");
    IItemLayerNode* layer = project.GetTopNodeAt(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetNodeName(), L"建\xFFFD");
    EXPECT_EQ(layer->GetWastageList()->GetAt(0)->GetName(), L"a\xFFFD\xFFFD\xFFFD"
                                                            L"b");

    ASSERT_TRUE(project.SaveProject(L""));
    const std::string first = ReadBytes(dir.File("broken.gsp9"));
    // U+FFFD is EF BF BD in UTF-8. The two groups in by come from the two bytes C0 BC, so here one
    // replacement is written per bad byte.
    EXPECT_NE(first.find("name=\"n\xEF\xBF\xBD\" value=\"\xEF\xBF\xBD"
                         "1\" by=\"\xEF\xBF\xBD\xEF\xBF\xBD\""),
              std::string::npos)
        << first;
    // The replacement characters are valid UTF-8, so a second open finds nothing to mend and the
    // bytes settle after one save.
    CBillProject again;
    ASSERT_TRUE(again.OpenProjectFile(dir.File("broken.gsp9"), L"", 0, 0));
    ASSERT_TRUE(again.SaveProject(L""));
    EXPECT_EQ(ReadBytes(dir.File("broken.gsp9")), first);
}

// A character reference reads as the bytes it stands for would, mended the same way when it
// names no Unicode scalar value, and the save after it is canonical.
TEST(ProjectFileTest, CharacterReferencesReadAsTheBytesTheyStandFor) {
    // The two fields are attribute values that have to read alike: one written with numeric
    // references, the other with the bytes themselves.
    struct Case {
        const char* referenced;
        const char* spelled;
    };
    // 5EFA is the character whose bytes are E5 BB BA, and 38 is the ampersand, which the plain
    // spelling has to write as an entity. D800 and 55296 are the same surrogate in hexadecimal and
    // decimal. 110000 lies one past the last code point, 10FFFF, and F4 90 80 80 is what the
    // four-byte pattern would make of it.
    const Case cases[] = {
        {"&#x5EFA;&#38;1", "\xE5\xBB\xBA&amp;1"},
        {"a&#xD800;b", "a\xED\xA0\x80"
                       "b"},
        {"a&#55296;b", "a\xED\xA0\x80"
                       "b"},
        {"&#x110000;", "\xF4\x90\x80\x80"},
    };
    // The value is pasted in unescaped, so a case has to be valid attribute text already. Both
    // files share the rest, including the identifier, which lets the whole model text be compared.
    const auto file = [](const std::string& value) {
        return "<QxProject version=\"1\"><Header identifier=\"g\"/><Nodes><Layer kind=\"1\">"
               "<Wastage kind=\"ration\" mc=\"" +
               value + "\"/></Layer></Nodes></QxProject>";
    };
    CScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.referenced);
        WriteBytes(dir.File("referenced.gsp9"), file(c.referenced));
        WriteBytes(dir.File("spelled.gsp9"), file(c.spelled));
        CBillProject referenced;
        CBillProject spelled;
        ASSERT_TRUE(referenced.OpenProjectFile(dir.File("referenced.gsp9"), L"", 0, 0))
            << referenced.GetLastError().ToUtf8();
        ASSERT_TRUE(spelled.OpenProjectFile(dir.File("spelled.gsp9"), L"", 0, 0));
        const CString name = spelled.GetTopNodeAt(0)->GetWastageList()->GetAt(0)->GetName();
        // The plainly spelled file sets the expectation, so this test checks that both routes
        // agree and leaves the exact replacements to the broken UTF-8 test.
        EXPECT_EQ(referenced.GetTopNodeAt(0)->GetWastageList()->GetAt(0)->GetName(), name);
        EXPECT_EQ(referenced.ToXmlText(), spelled.ToXmlText());
        // This save overwrites the referenced file, so both models are compared before it.
        ASSERT_TRUE(referenced.SaveProject(L""));
        const std::string first = ReadBytes(dir.File("referenced.gsp9"));
        CBillProject again;
        ASSERT_TRUE(again.OpenProjectFile(dir.File("referenced.gsp9"), L"", 0, 0));
        ASSERT_TRUE(again.SaveProject(L""));
        EXPECT_EQ(ReadBytes(dir.File("referenced.gsp9")), first);
    }
}

// Even with the access check on, a missing file is an ordinary failure with a false result and a
// message; the exception is kept for a file held open.
TEST(ProjectFileTest, MissingFileGivesFalseWhateverTheAccessCheck) {
    CScratchDir dir;
    for (int checkAccess : {0, 1}) {
        CBillProject project;
        EXPECT_FALSE(project.OpenProjectFile(dir.File("none.gsp9"), L"", checkAccess, 0));
        EXPECT_NE(project.GetLastError().Find(L"does not exist"), -1);
    }
}

// Separates the two outcomes for a registered file: with the access check the open throws, without
// it the file opens normally.
TEST(ProjectFileTest, FileHeldByABillEditorThrowsOnlyWhenAccessIsChecked) {
    CScratchDir dir;
    auto project = modeltest::MakeSmallProject();
    ASSERT_TRUE(project->SaveProject(dir.File("open.tqd9")));
    // The registry entry stands in for an editor holding the file. It is not tied to a project
    // object, so it stays until it is unregistered below.
    COpenFileRegistry::Register(dir.File("open.tqd9"));

    CBillProject reference;
    // Another spelling of the same file is the same file.
    const CString other = CString::FromUtf8(dir.Path().string()) + L"/./open.tqd9";
    EXPECT_THROW(reference.OpenProjectFile(other, L"", 1, 0), std::runtime_error);
    // The exception has to leave the object empty and usable, since the same object opens the file
    // successfully at the end.
    EXPECT_EQ(reference.GetTopNodeCount(), 0);
    CBillProject estimate;
    EXPECT_TRUE(estimate.OpenProjectFile(dir.File("open.tqd9"), L"", 0, 1));

    // Has to come before the last open, which passes the access check again and would throw while
    // the entry exists.
    COpenFileRegistry::Unregister(dir.File("open.tqd9"));
    EXPECT_TRUE(reference.OpenProjectFile(other, L"", 1, 0));
}

TEST(ProjectFileTest, FilePathIsAbsoluteAndCanonical) {
    CScratchDir dir;
    auto project = modeltest::MakeSmallProject();
    // The folder sub has to exist because some file systems resolve it before stepping back
    // through the two dots.
    std::filesystem::create_directories(dir.Path() / "sub");
    // Backslashes are mixed with the separators of the scratch path on purpose: both have to be
    // accepted, and sub\..\p.gsp9 has to reduce to p.gsp9.
    ASSERT_TRUE(
        project->SaveProject(CString::FromUtf8(dir.Path().string()) + L"\\sub\\..\\p.gsp9"));
    EXPECT_EQ(project->GetFilePath(), CanonicalFilePath(dir.File("p.gsp9")));
    EXPECT_EQ(project->GetFilePath().Find(L".."), -1);
}

// Saves once for a good file, changes the model, then makes a save fail. The old bytes and the
// modified flag both have to survive, so that the user's change can still be saved later.
TEST(ProjectFileTest, FailedSaveKeepsTheOldFileAndTheModifiedState) {
    CScratchDir dir;
    auto project = modeltest::MakeSmallProject();
    ASSERT_TRUE(project->SaveProject(dir.File("p.gsp9")));
    const std::string before = ReadBytes(dir.File("p.gsp9"));
    project->GetTopNodeAt(0)->SetAttribute(L"是否已转换", L"手动录入");
    EXPECT_TRUE(project->IsModified());
    {
        // Writes fail while this object lives. The inner block ends its life, so the later save
        // works again.
        orvane::commkit::CFailingWrites failing;
        EXPECT_FALSE(project->SaveProject(L""));
    }
    EXPECT_FALSE(project->GetLastError().IsEmpty());
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(ReadBytes(dir.File("p.gsp9")), before);
    // The retry with the same empty path shows that the failure did not lose the file path, and
    // success is what clears the flag.
    EXPECT_TRUE(project->SaveProject(L""));
    EXPECT_FALSE(project->IsModified());
}

// A save that fails after the new file took the old one's place (its close or its folder's sync)
// leaves the project unsaved, and the next save takes that file for its own.
TEST(ProjectFileTest, ASaveFailingAtAnyStepStaysUnsavedAndTheNextSaveGoesThrough) {
    using orvane::commkit::FileStep;
    const struct {
        FileStep step;
        bool replaced;
    } cases[] = {
        {FileStep::Sync, false},
        {FileStep::Rename, false},
        {FileStep::Close, true},
        {FileStep::FolderSync, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        CScratchDir dir;
        auto project = modeltest::MakeSmallProject();
        ASSERT_TRUE(project->SaveProject(dir.File("p.gsp9")));
        const std::string before = ReadBytes(dir.File("p.gsp9"));
        project->GetTopNodeAt(0)->SetAttribute(L"是否已转换", L"手动录入");
        {
            const orvane::commkit::CFailingStep failing(c.step, EIO);
            EXPECT_FALSE(project->SaveProject(L""));
        }
        EXPECT_NE(project->GetLastError().Find(L"p.gsp9"), -1) << project->GetLastError().ToUtf8();
        EXPECT_TRUE(project->IsModified());
        EXPECT_EQ(ReadBytes(dir.File("p.gsp9")) != before, c.replaced);
        EXPECT_TRUE(project->SaveProject(L"")) << project->GetLastError().ToUtf8();
        EXPECT_FALSE(project->IsModified());
        EXPECT_NE(ReadBytes(dir.File("p.gsp9")), before);
    }
}

// Opens a project, lets something happen to its file, then saves. The cases show that content
// decides: a new time or a rewrite with equal bytes does not block the save, nor does a removed
// file, while a changed or added byte does.
TEST(ProjectFileTest, ASaveRefusesToOverwriteAFileAnotherProgramChanged) {
    struct Case {
        const char* what;
        // Runs between opening and saving, in the place of the other program; saved below is the
        // result expected from the save that follows.
        std::function<void(const std::filesystem::path&)> meanwhile;
        bool saved;
    };
    const auto rewrite = [](const std::filesystem::path& file, auto edit) {
        std::string bytes = ReadBytes(CString::FromUtf8(file.string()));
        edit(bytes);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the project looks at the file again.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const Case cases[] = {
        {"nothing", [](const std::filesystem::path&) {}, true},
        {"only touched",
         [](const std::filesystem::path& f) {
             // Moves the time forward a full hour, well beyond the resolution of file times, and
             // leaves the bytes alone.
             std::filesystem::last_write_time(f, std::filesystem::last_write_time(f) +
                                                     std::chrono::hours(1));
         },
         true},
        {"rewritten with the same bytes",
         [&](const std::filesystem::path& f) { rewrite(f, [](std::string&) {}); }, true},
        {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, true},
        {"one byte changed, same size",
         [&](const std::filesystem::path& f) {
             // Turns QxProject into QyProject. The length stays the same, so a comparison of sizes
             // would miss the change.
             rewrite(f, [](std::string& b) { b[b.find("QxProject") + 1] = 'y'; });
         },
         false},
        {"grown",
         [&](const std::filesystem::path& f) { rewrite(f, [](std::string& b) { b += "\n"; }); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps a removed or altered file from reaching the next case.
        CScratchDir dir;
        ASSERT_TRUE(modeltest::MakeSmallProject()->SaveProject(dir.File("p.tqd9")));
        CBillProject project;
        ASSERT_TRUE(project.OpenProjectFile(dir.File("p.tqd9"), L"", 0, 0));
        // Sets the flag first so that the check after the save means something: a successful save
        // has to clear it, and a refused one has to leave it set.
        project.MarkModified();
        c.meanwhile(dir.Path() / "p.tqd9");
        const bool exists = std::filesystem::exists(dir.Path() / "p.tqd9");
        // Taken after the other program's change, so the later comparison shows that a refused
        // save keeps that program's bytes.
        const std::string before = exists ? ReadBytes(dir.File("p.tqd9")) : std::string();
        EXPECT_EQ(project.SaveProject(L""), c.saved) << project.GetLastError().ToUtf8();
        EXPECT_EQ(project.IsModified(), !c.saved);
        if (!c.saved) {
            EXPECT_NE(project.GetLastError().Find(L"changed on disk"), -1);
            EXPECT_EQ(ReadBytes(dir.File("p.tqd9")), before);
        }
    }
}

TEST(ProjectFileTest, ChangesThroughTheModelMakeTheProjectModified) {
    auto project = modeltest::MakeSmallProject();
    IItemLayerNode* division = project->GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
    auto* item = dynamic_cast<IItemBillNode*>(division->GetBillItemList()->GetAt(0));
    ASSERT_NE(item, nullptr);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"wastage mark",
         [&] { division->GetWastageList()->GetAt(0)->SetAttribute(L"录入次数", L"1"); }},
        {"feature", [&] { item->GetFeature(0)->SetFeatureValue(L"四类土"); }},
        {"extend attribute", [&] { item->SetExtendAttribute(L"项目特征值套取标记", L"TRUE"); }},
        {"bill item attribute", [&] { item->SetAttribute(L"分摊明细", L"a"); }},
        {"notify", [&] { project->NotifyDataChanged(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        project->ClearModified();
        change.apply();
        EXPECT_TRUE(project->IsModified());
    }
}

TEST(ProjectFileTest, ABillItemsAttributesAreSavedAndReadBack) {
    CScratchDir dir;
    const auto itemOf = [](CBillProject& project) {
        IItemLayerNode* division = project.GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
        return dynamic_cast<IItemBillNode*>(division->GetBillItemList()->GetAt(0));
    };
    auto project = modeltest::MakeSmallProject();
    itemOf(*project)->SetAttribute(L"分摊明细", L"{A}:2 {B}:3");
    ASSERT_TRUE(project->SaveProject(dir.File("p.tqd9")));
    CBillProject reopened;
    ASSERT_TRUE(reopened.OpenProjectFile(dir.File("p.tqd9"), L"", 0, 0));
    IItemBillNode* item = itemOf(reopened);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttribute(L"分摊明细", L""), L"{A}:2 {B}:3");
    EXPECT_EQ(item->GetAttribute(L"没有的", L"默认"), L"默认");
    EXPECT_EQ(reopened.ToXmlText(), project->ToXmlText());
}

// Features keep every attribute of their element; name and value come first on saving, an
// absent one as empty, whether the file is scanned or goes through the general parser.
TEST(ProjectFileTest, FeaturesReadAndSaveEveryAttributeWithNameAndValueFirst) {
    const char* const kItem = R"(<QxProject version="1">
  <Header kind="1"/>
  <Nodes>
    <Layer kind="64" code="01" name="建筑工程">
      <BillItem code="010101001001" name="挖土方" unit="m3" price="1">
        <Feature note="甲" value="三类土" name="土壤类别" by="hand"/>
        <Feature value="2m"/>
        <Feature name="弃土运距"/>
        <Feature/>
      </BillItem>
    </Layer>
  </Nodes>
</QxProject>
)";
    const char* const kSaved[] = {
        R"(<Feature name="土壤类别" value="三类土" note="甲" by="hand"/>)",
        R"(<Feature name="" value="2m"/>)", R"(<Feature name="弃土运距" value=""/>)",
        R"(<Feature name="新名" value="新值"/>)"};
    for (const std::string prefix : {"", "<!-- through the parser -->\n"}) {
        CScratchDir dir;
        WriteBytes(dir.File("bill.tqd9"), prefix + kItem);
        CBillProject project;
        ASSERT_TRUE(project.OpenProjectFile(dir.File("bill.tqd9"), L"", 0, 0))
            << project.GetLastError().ToUtf8();
        IItemBillNode* item =
            dynamic_cast<IItemBillNode*>(project.GetTopNodeAt(0)->GetBillItemList()->GetAt(0));
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->GetFeatureCount(), 4);
        EXPECT_EQ(item->GetFeature(0)->GetFeatureName(), L"土壤类别");
        EXPECT_EQ(item->GetFeature(0)->GetFeatureValue(), L"三类土");
        EXPECT_EQ(item->GetFeature(1)->GetFeatureName(), L"");
        EXPECT_EQ(item->GetFeature(2)->GetFeatureValue(), L"");
        item->GetFeature(3)->SetFeatureValue(L"新值");
        item->GetFeature(3)->SetFeatureName(L"新名");

        ASSERT_TRUE(project.SaveProject(L""));
        const std::string saved = ReadBytes(dir.File("bill.tqd9"));
        std::size_t at = 0;
        for (const char* feature : kSaved) {
            at = saved.find(feature, at);
            EXPECT_NE(at, std::string::npos) << prefix << feature << "\n" << saved;
        }
        CBillProject again;
        ASSERT_TRUE(again.OpenProjectFile(dir.File("bill.tqd9"), L"", 0, 0));
        ASSERT_TRUE(again.SaveProject(L""));
        EXPECT_EQ(ReadBytes(dir.File("bill.tqd9")), saved);
    }
}
