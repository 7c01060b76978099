// Resource scripts compiled and read back: dialogs, custom entries, the lookup, and refusals.
#include "refhost/platform/Libraries.h"
#include "refhost/tools/rc/CResourceScript.h"
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/vendrel/resources/CDialogTemplate.h"
#include "refhost/vendrel/resources/DialogStyles.h"
#include "refhost/vendrel/resources/ResourceFormat.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace refhost::tools;
using namespace refhost::resources;

// Every script goes in under the name `test.rc`, which the refusal test expects back from File().
// `baseDir` is where the file names of custom entries are looked up. A refused script throws
// CScriptError straight through this helper, so a test that expects success fails on it.
std::vector<CResourceEntry> Compile(const std::string& script,
                                    const std::filesystem::path& baseDir = ".") {
    return CompileResourceScript(script, "test.rc", baseDir, {});
}

// Compiles a script with one dialog and reads the bytes back, so the tests using it check the
// compiler and ParseDialogTemplate together. ASSERT_ macros need a void function, hence EXPECT_
// here: with no entry, `at(0)` throws, and after a failed parse the caller gets an empty template
// and goes on to its own checks.
CDialogTemplate CompileDialog(const std::string& script) {
    const auto entries = Compile(script);
    EXPECT_EQ(entries.size(), 1u);
    std::string error;
    auto dialog = ParseDialogTemplate(entries.at(0).bytes, &error);
    EXPECT_TRUE(dialog) << error;
    return dialog.value_or(CDialogTemplate{});
}

// Ends before BEGIN so that each test can add its own controls. The array must be wrapped in
// std::string before `+`, as two character arrays can't be added.
constexpr char kHeader[] = "7 DIALOGEX 0, 0, 100, 50\n"
                           "STYLE WS_POPUP | WS_CAPTION\n"
                           "CAPTION \"标题\"\n"
                           "FONT 8, \"MS Shell Dlg\", 400, 0, 0x1\n";

TEST(ResourceScriptTest, DialogKeepsSizeCaptionFontAndStyle) {
    const CDialogTemplate dialog = CompileDialog(std::string(kHeader) + "BEGIN\nEND\n");
    EXPECT_EQ(dialog.rect, (CDialogRect{0, 0, 100, 50}));
    EXPECT_EQ(dialog.caption, L"标题");
    EXPECT_EQ(dialog.fontName, L"MS Shell Dlg");
    EXPECT_EQ(dialog.fontPointSize, 8);
    EXPECT_EQ(dialog.fontWeight, 400);
    // The script writes the charset in hexadecimal, 0x1.
    EXPECT_EQ(dialog.fontCharset, 1);
    // The STYLE line names only the first two bits; DS_SETFONT has to be added by the compiler.
    EXPECT_EQ(dialog.style, style::WS_POPUP | style::WS_CAPTION | style::DS_SETFONT);
    EXPECT_TRUE(dialog.controls.empty());
}

TEST(ResourceScriptTest, ControlStatementsImplyTheirClassKindAndBits) {
    // The raw string ends at the first `)` directly followed by a quote, so no control text in it
    // may end in `)`; "乙(&B)..." is fine because dots follow. IDOK and IDC_STATIC are used without
    // any include and must come out as 1 and -1.
    const CDialogTemplate dialog = CompileDialog(std::string(kHeader) + R"(BEGIN
    LTEXT "甲",10,1,2,3,4
    EDITTEXT 11,5,6,7,8,ES_RIGHT | ES_AUTOHSCROLL
    PUSHBUTTON "乙(&B)...",12,1,1,1,1
    DEFPUSHBUTTON "确定",IDOK,1,1,1,1
    GROUPBOX "组",IDC_STATIC,1,1,1,1
    CONTROL "勾 ± ",13,"Button",BS_AUTOCHECKBOX | WS_TABSTOP,1,1,1,1
    LTEXT "hidden",14,1,1,1,1,NOT WS_VISIBLE
    EDITTEXT 15,1,1,1,1,ES_READONLY | NOT WS_BORDER
END
)");
    struct Case {
        int id;
        ControlKind kind;
        const wchar_t* className;
        const wchar_t* text;
        std::uint32_t style;
    };
    // The bits a control has unless its statement takes them away. Control 14 is expected with
    // WS_CHILD alone because `NOT WS_VISIBLE` removes the other, and control 15 lacks the
    // WS_BORDER that EDITTEXT otherwise implies, as control 11 shows.
    const std::uint32_t child = style::WS_CHILD | style::WS_VISIBLE;
    const Case cases[] = {
        {10, ControlKind::Static, L"Static", L"甲", child | style::WS_GROUP},
        {11, ControlKind::Edit, L"Edit", L"",
         child | style::WS_BORDER | style::WS_TABSTOP | style::ES_RIGHT | style::ES_AUTOHSCROLL},
        {12, ControlKind::PushButton, L"Button", L"乙(&B)...", child | style::WS_TABSTOP},
        {1, ControlKind::DefPushButton, L"Button", L"确定",
         child | style::WS_TABSTOP | style::BS_DEFPUSHBUTTON},
        {-1, ControlKind::GroupBox, L"Button", L"组", child | style::BS_GROUPBOX},
        {13, ControlKind::AutoCheckBox, L"Button", L"勾 ± ",
         child | style::BS_AUTOCHECKBOX | style::WS_TABSTOP},
        {14, ControlKind::Static, L"Static", L"hidden", style::WS_CHILD | style::WS_GROUP},
        {15, ControlKind::Edit, L"Edit", L"", child | style::WS_TABSTOP | style::ES_READONLY},
    };
    // Must stop the test on a mismatch: the loop indexes the controls by the position of the case,
    // so the cases also have to stay in script order.
    ASSERT_EQ(dialog.controls.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const CDialogControl& control = dialog.controls[i];
        EXPECT_EQ(control.id, cases[i].id);
        EXPECT_EQ(control.kind, cases[i].kind);
        EXPECT_EQ(control.className, cases[i].className);
        EXPECT_EQ(control.text, cases[i].text);
        EXPECT_EQ(control.style, cases[i].style);
    }
    // The indexes are positions, not ids: 1 is control 11, 6 is control 14 and 7 is control 15.
    EXPECT_EQ(dialog.controls[1].rect, (CDialogRect{5, 6, 7, 8}));
    EXPECT_FALSE(dialog.controls[6].IsVisible());
    EXPECT_TRUE(dialog.controls[7].IsReadOnly());
    EXPECT_FALSE(dialog.controls[7].HasBorder());
}

// Two layers of escapes: C++ turns the literal into `a""b\\c\td`, then the script's own rules make
// the doubled quote one quote, `\\` one backslash and `\t` a tab.
TEST(ResourceScriptTest, StringsUnescapeQuotesAndBackslashes) {
    const CDialogTemplate dialog =
        CompileDialog(std::string(kHeader) + "BEGIN\nLTEXT \"a\"\"b\\\\c\\td\",1,0,0,1,1\nEND\n");
    ASSERT_EQ(dialog.controls.size(), 1u);
    EXPECT_EQ(dialog.controls[0].text, L"a\"b\\c\td");
}

TEST(ResourceScriptTest, EscapesHexNumbersAndExtendedStylesAreRead) {
    const CDialogTemplate dialog =
        CompileDialog("// the dialog\n/* of\ntwo lines */\n"
                      "7 DIALOGEX 0, 0, 0x64, 0X32\nEXSTYLE 0x8 | 0XA0\n"
                      "BEGIN\nLTEXT L\"a\\nb\\rc\",1,0,0,1,1,0,0x20\n"
                      "CONTROL \"x\",2,\"Button\",0xaB,0,0,1,1,4\nEND\n");
    EXPECT_EQ(dialog.rect, (CDialogRect{0, 0, 100, 50}));
    EXPECT_EQ(dialog.exStyle, 0xA8u);
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[0].text, L"a\nb\rc");
    EXPECT_EQ(dialog.controls[0].exStyle, 0x20u);
    EXPECT_EQ(dialog.controls[1].style & 0xFFu, 0xABu);
    EXPECT_EQ(dialog.controls[1].exStyle, 4u);
}

TEST(ResourceScriptTest, LanguageStatementAppliesToTheEntriesAfterIt) {
    const auto entries = Compile("1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n"
                                 "LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED\n"
                                 "2 DIALOGEX 0,0,1,1\nBEGIN\nEND\n");
    ASSERT_EQ(entries.size(), 2u);
    // The first dialog stays language-neutral although the same script sets a language further
    // down.
    EXPECT_EQ(entries[0].language, 0u);
    // The primary language is in the low 10 bits and the sublanguage above them: 4 + (2 << 10) =
    // 2052.
    EXPECT_EQ(entries[1].language, 2052u);
    EXPECT_EQ(entries[1].typeId, 5u);
}

TEST(ResourceScriptTest, CustomEntryHoldsTheFileBytesUnchanged) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("qxrc_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The length is given because the bytes hold NULs, at which a plain literal would be cut. The
    // lone CR and LF bytes would show any newline translation.
    const std::string bytes("\xFF\xFE<\0a\0\r\0\n\0", 10);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Compile reads it.
    std::ofstream(dir / "blob.xml", std::ios::binary) << bytes;
    const auto entries = Compile("102 VENDREL \"blob.xml\"\n", dir);
    // The entry holds its own copy of the bytes, so the folder can go before the checks, and a
    // failed ASSERT_ leaves nothing behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].typeName, L"VENDREL");
    EXPECT_EQ(entries[0].id, 102u);
    EXPECT_EQ(std::string(entries[0].bytes.begin(), entries[0].bytes.end()), bytes);
}

// A script it cannot read is refused with the line and the reason.
TEST(ResourceScriptTest, RefusesWhatItCannotReadWithLineAndReason) {
    struct Case {
        std::string script;
        int line;
        const char* reason;
    };
    // A dialog of 65 536 controls, and a text of 65 536 UTF-16 units.
    std::string controls = "1 DIALOGEX 0,0,1,1\nBEGIN\n";
    for (int i = 0; i < 0x10000; ++i) {
        controls += "LTEXT \"\",1,0,0,1,1\n";
    }
    controls += "END\n";
    const std::string longText =
        "1 DIALOGEX 0,0,1,1\nBEGIN\nLTEXT \"" + std::string(0x10000, 'a') + "\",1,0,0,1,1\nEND\n";
    const Case cases[] = {
        {"1 DIALOGEX 0,0,1,1\nFONT 9, \"MS Shell Dlg\"\nBEGIN\nEND\n", 2,
         "only FONT 8, \"MS Shell Dlg\" is accepted"},
        {"1 DIALOGEX 0,0,1,1\nFONT 8, \"Arial\"\nBEGIN\nEND\n", 2,
         "only FONT 8, \"MS Shell Dlg\" is accepted"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,1,1,WS_SHINY\nEND\n", 3,
         "unknown style 'WS_SHINY'"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\" 1,0,0,1,1\nEND\n", 3,
         "expected ',' before the control id, found number 1"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  SLIDER \"a\",1,0,0,1,1\nEND\n", 3,
         "unknown control statement 'SLIDER'"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,40000,1\nEND\n", 3,
         "width 40000 is out of range"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"open,1,0,0,1,1\nEND\n", 3, "string is not closed"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,1,1\n", 4,
         "the dialog's BEGIN has no END"},
        {"#include \"resource.h\"\n", 1,
         "only '#pragma code_page(65001)' is accepted, found '#include \"resource.h\"'"},
        {"\n\n5 VENDREL \"missing.xml\"\n", 3, "cannot find file 'missing.xml'"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n", 4,
         "resource 1 of this type and language is defined twice"},
        {"LANGUAGE LANG_KLINGON, 1\n", 1, "unknown language 'LANG_KLINGON'"},
        {"1 DIALOGEX 0,0,1,1\nCAPTION \"x\"\nCAPTION \"y\"\nBEGIN\nEND\n", 3,
         "CAPTION is given twice"},
        {"/* open comment\n\n", 1, "comment is not closed"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\nLTEXT \"\xC3\x28\",1,0,0,1,1\nEND\n", 3, "invalid UTF-8"},
        // Comments count their lines.
        {"// one\n/* two\nthree */ 1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,1,1,BOGUS\nEND\n",
         5, "unknown style 'BOGUS'"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\\q\",1,0,0,1,1\nEND\n", 3, "unknown escape '\\q'"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\\", 3, "string is not closed"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",0x1G,0,0,1,1\nEND\n", 3, "malformed number"},
        {"1 DIALOGEX 0,0,1,1\nSTYLE 0x\nBEGIN\nEND\n", 2, "malformed number"},
        {"1 DIALOGEX 0,0,1,1\nSTYLE 0x100000000\nBEGIN\nEND\n", 2, "number too large"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,1,1 @\nEND\n", 3,
         "unexpected character '@'"},
        // What stands where a number belongs is named.
        {"1 DIALOGEX 0,0,w,1\n", 1, "expected a number for width, found 'w'"},
        {"1 DIALOGEX 0,,0,1\n", 1, "expected a number for y, found ','"},
        {"1 DIALOGEX 0,0,\"1\",1\n", 1, "expected a number for width, found string \"1\""},
        {"1 DIALOGEX 0,0,1,|\n", 1, "expected a number for height, found '|'"},
        {"1 DIALOGEX 0,0,1,{\n", 1, "expected a number for height, found BEGIN"},
        {"1 DIALOGEX 0,0,1,}\n", 1, "expected a number for height, found END"},
        {"1 DIALOGEX 0,0,1,\n#pragma code_page(65001)\n", 2,
         "expected a number for height, found a # line"},
        {"1 DIALOGEX 0,0,1,", 1, "expected a number for height, found the end of the file"},
        {"1 DIALOGEX 0,0,1,1\nCAPTION 5\n", 2, "expected a string for the caption, found number 5"},
        {"1 DIALOGEX 0,0,1,1\nSTYLE WS_POPUP | ,\n", 2, "expected a style, found ','"},
        {"1 DIALOGEX 0,0,1,1\nEXSTYLE 0\nEXSTYLE 0\n", 3, "EXSTYLE is given twice"},
        {"1 DIALOGEX 0,0,1,1\nMENU 5\n", 2, "unknown dialog option 'MENU'"},
        {"1 DIALOGEX 0,0,1,1 5\n", 1, "expected BEGIN, found number 5"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  5\nEND\n", 3,
         "expected a control statement, found number 5"},
        {"DIALOG 1\n", 1, "expected a resource id, LANGUAGE or #pragma, found 'DIALOG'"},
        {"1 2\n", 1, "expected a resource type after the id, found number 2"},
        {controls, 0x10000 + 4, "too many controls"},
        {longText, 5, "text too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 200));
        try {
            Compile(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const CScriptError& error) {
            EXPECT_EQ(error.File(), "test.rc");
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Reason(), c.reason);
        }
    }
}

// Through the program, as the build runs it: the message names the file and line, and nothing
// is written.
TEST(ResourceScriptTest, CompilerProgramReportsFileLineAndWritesNothing) {
    const std::filesystem::path bin = std::filesystem::path(QX_TEST_BIN_DIR);
    const auto dir =
        std::filesystem::temp_directory_path() / ("qxrc_cli_" + std::to_string(::getpid()));
    // Folders named like files, to be refused as not regular; creating them also creates `dir`
    // itself.
    std::filesystem::create_directories(dir / "folder.xml");
    std::filesystem::create_directories(dir / "folder.rc");
    const std::string rc = (dir / "bad.rc").string();
    struct Case {
        const char* script; // written to bad.rc unless empty
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\",1,0,0,1,1,BOGUS\nEND\n", rc,
         rc + ":3: unknown style 'BOGUS'"},
        // A resource whose file name is a folder, or no name at all.
        {"\n102 VENDREL \"folder.xml\"\n", rc,
         rc + ":2: file 'folder.xml' (" + (dir / "folder.xml").string() +
             ") is not a regular file"},
        {"102 VENDREL \"\"\n", rc, rc + ":1: '' is not a file name"},
        // The script itself.
        {"", (dir / "folder.rc").string(),
         (dir / "folder.rc").string() + ":0: the script is not a regular file"},
        {"", (dir / "none.rc").string(),
         (dir / "none.rc").string() + ":0: the script does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // With an empty script, `input` points elsewhere and whatever bad.rc holds from an earlier
        // case doesn't matter.
        if (*c.script) {
            std::ofstream(dir / "bad.rc") << c.script;
        }
        const std::string command = (bin / "qxrc").string() + " " + c.input + " -o " +
                                    (dir / "out.cpp").string() + " 2>" + (dir / "err.txt").string();
        // This is the raw status from the shell, not the exit code, so it is only compared with
        // zero.
        const int status = std::system(command.c_str());
        std::ifstream err(dir / "err.txt");
        const std::string message((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(status, 0);
        // Equality, not a search: the program may print nothing besides this one line.
        EXPECT_EQ(message, c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cpp"));
    }
    std::filesystem::remove_all(dir);
}

// The program's command line, and an output it cannot write.
TEST(ResourceScriptTest, CompilerProgramSaysHowItIsRunAndWhatItCannotWrite) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qxrc_args_" + std::to_string(::getpid()));
    fs::create_directories(dir / "out.cpp.tmp");
    std::ofstream(dir / "good.rc") << "1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n";
    const std::string usage = "usage: qxrc SCRIPT -o OUTPUT.cpp [-I DIR]...\n";
    const std::string rc = (dir / "good.rc").string();
    const std::string out = (dir / "out.cpp").string();
    const struct {
        std::string args;
        int status;
        std::string printed; // standard output, then standard error
    } cases[] = {
        {"--help", 0, usage},
        {rc, 2, usage},
        {"-o " + out, 2, usage},
        {rc + " other.rc -o " + out, 2, "qxrc: unexpected argument 'other.rc'\n" + usage},
        {"--verbose " + rc + " -o " + out, 2, "qxrc: unexpected argument '--verbose'\n" + usage},
        // The temporary file beside the output is a folder.
        {rc + " -o " + out, 1, "qxrc: cannot write \"" + out + ".tmp\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = std::string(QX_TEST_BIN_DIR) + "/qxrc " + c.args + " >" +
                                    (dir / "printed.txt").string() + " 2>&1; echo $? >" +
                                    (dir / "status.txt").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream printed(dir / "printed.txt");
        int status = -1;
        std::ifstream(dir / "status.txt") >> status;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), c.printed);
        EXPECT_FALSE(fs::exists(dir / "out.cpp"));
    }
    fs::remove_all(dir);
}

// The table the program writes, compiled into a library as the build does, finds an entry in
// the language asked for, else a neutral one, else any.
TEST(ResourceScriptTest, CompilerProgramWritesATableWhoseLookupFindsEachEntry) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qxrc_table_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "neutral.bin", std::ios::binary) << "neutral";
    std::ofstream(dir / "zh.bin", std::ios::binary) << "zh";
    std::ofstream(dir / "table.rc") << "102 VENDREL \"neutral.bin\"\n"
                                       "LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED\n"
                                       "102 VENDREL \"zh.bin\"\n103 VENDREL \"zh.bin\"\n";
    const std::string d = dir.string() + "/";
    ASSERT_EQ(
        std::system((std::string(QX_TEST_BIN_DIR) + "/qxrc " + d + "table.rc -o " + d + "table.cpp")
                        .c_str()),
        0);
    EXPECT_FALSE(fs::exists(dir / "table.cpp.tmp"));
    ASSERT_EQ(std::system(
                  ("c++ -std=c++20 -shared -fPIC -o " + d + "table.so " + d + "table.cpp").c_str()),
              0);
    void* library = refhost::platform::LoadLibraryFile(d + "table.so");
    ASSERT_TRUE(library) << refhost::platform::LibraryError();
    using Lookup =
        int (*)(const wchar_t*, unsigned, unsigned, unsigned, const unsigned char**, std::size_t*);
    const auto lookup =
        reinterpret_cast<Lookup>(refhost::platform::FindSymbol(library, kLookupSymbol));
    ASSERT_TRUE(lookup);
    const struct {
        const wchar_t* type;
        unsigned id;
        unsigned language;
        const char* found; // null: none
    } cases[] = {
        {L"VENDREL", 102, 2052, "zh"},  {L"VENDREL", 102, 1033, "neutral"},
        {L"VENDREL", 103, 1033, "zh"},  {L"VENDREL", 104, 2052, nullptr},
        {L"OTHER", 102, 2052, nullptr}, {nullptr, 102, 2052, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.language);
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        EXPECT_EQ(lookup(c.type, 0, c.id, c.language, &data, &size), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), c.found);
        }
    }
    refhost::platform::CloseLibrary(library);
    fs::remove_all(dir);
}

TEST(ResourceScriptTest, DialogUnitsConvertEachValueOnItsOwn) {
    // Horizontal values are scaled by 6/4 and vertical ones by 13/8, then rounded to nearest with
    // halves up: 367 gives 550.5 and so 551, 14 gives 22.75 and so 23. Truncating would give 550
    // and 22.
    EXPECT_EQ(DialogUnitsToPixels({8, 47, 367, 14}), (CDialogRect{12, 76, 551, 23}));
    EXPECT_EQ(DialogUnitsToPixels({0, 0, 375, 176}), (CDialogRect{0, 0, 563, 286}));
}

TEST(ResourceScriptTest, ReaderRefusesTruncatedAndForeignBytes) {
    const auto entries = Compile(std::string(kHeader) + "BEGIN\nLTEXT \"abc\",1,0,0,1,1\nEND\n");
    std::vector<unsigned char> bytes = entries.at(0).bytes;
    std::string error;
    // The control's text lies at the end of the bytes, so cutting three makes the reader run out
    // inside it.
    std::vector<unsigned char> truncated(bytes.begin(), bytes.end() - 3);
    EXPECT_FALSE(ParseDialogTemplate(truncated, &error));
    EXPECT_NE(error.find("truncated at control text"), std::string::npos) << error;
    bytes[0] = 'X';
    EXPECT_FALSE(ParseDialogTemplate(bytes, &error));
    EXPECT_EQ(error, "not a dialog template (no QXDT mark)");
    // Starts again from the intact bytes; with the damaged mark still in place, the reader would
    // stop there and not reach the extra byte.
    bytes = entries.at(0).bytes;
    bytes.push_back(0);
    EXPECT_FALSE(ParseDialogTemplate(bytes, &error));
    EXPECT_EQ(error, "bytes left after the last control");
}

} // namespace
