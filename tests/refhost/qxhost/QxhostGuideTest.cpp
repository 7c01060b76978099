// The user guide's commands run as written: its copy of the samples, the prompt session, every
// command block of the walkthroughs and the example script, on what that copy made.
#include "QxhostRun.h"

#include <sstream>
#include <vector>

using namespace qxhosttest;

namespace {

// Fenced blocks are the unit that the tests here work on. GuideBlocks() cuts the guide into them,
// CGuideCopy searches their lines for the copy command, and each test picks blocks by prompt, or
// by section and language, joins their lines into one script and runs it in a copy of its own.
struct CBlock {
    std::string section; // the "## " heading it stands under
    std::string language;
    std::vector<std::string> lines;
};

// One pass over the guide with a single flag for being inside a fence. Lines outside fences are
// dropped, except that a heading sets the section for the blocks after it.
std::vector<CBlock> GuideBlocks() {
    std::istringstream guide(
        TempDir::Read(std::filesystem::path(QX_SOURCE_DIR) / "docs/user-guide.md"));
    std::vector<CBlock> blocks;
    std::string section;
    bool inside = false;
    for (std::string line; std::getline(guide, line);) {
        // A line such as "## note" inside a block is content, not a heading, hence the check of
        // inside. Deeper headings ("### ") do not match either, so their blocks stay under the "##
        // " section above them.
        if (!inside && line.starts_with("## ")) {
            section = line.substr(3);
        } else if (line.starts_with("```")) {
            // Opening and closing fences look alike, so each one flips the flag. Only an opening
            // fence starts a block: its language is what follows the three backticks, and a bare
            // fence gives the empty language that two of the tests select by.
            inside = !inside;
            if (inside) {
                blocks.push_back({section, line.substr(3), {}});
            }
        } else if (inside) {
            // A block was pushed when the flag turned on, so back() is valid here.
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The folder the guide's `cp` line fills, from the sources as a fresh clone has them.
class CGuideCopy {
public:
    // Finds the copy command in the guide itself, so a changed command is tested as changed. If no
    // line holds it, m_copied stays false and the ASSERT at the head of each test stops there.
    CGuideCopy() {
        for (const CBlock& block : GuideBlocks()) {
            for (const std::string& line : block.lines) {
                const auto at = line.find("mkdir -p /tmp/qx && cp ");
                if (at == std::string::npos) {
                    continue;
                }
                // Cuts off whatever stands before the command, such as a shell prompt.
                std::string command = line.substr(at);
                for (auto pos = command.find("/tmp/qx"); pos != std::string::npos;
                     pos = command.find("/tmp/qx")) {
                    // 7 is the length of "/tmp/qx", so a longer path keeps its tail:
                    // "/tmp/qx/assist" becomes the folder qx under m_dir, followed by "/assist".
                    command.replace(pos, 7, m_dir.Path("qx").string());
                }
                // The command's source paths are relative, so it has to start in the source tree.
                // The && makes a failed cd count as a failed copy too.
                m_copied = std::system(("cd '" QX_SOURCE_DIR "' && " + command).c_str()) == 0;
            }
        }
    }
    bool Copied() const { return m_copied; }
    // Runs the script as the guide's reader would: in the copy, with its assistant data.
    CResult Script(const std::string& text) const {
        // Script and output files go beside the copy, not into it. The command first changes into
        // qx, which is why it names them with "../".
        TempDir::Write(m_dir.Path("guide.qxs"), text);
        const std::string folder = m_dir.Path("qx").string();
        // Standard input is /dev/null, so a script that ends early meets end of file instead of
        // waiting for a person.
        const std::string command = "cd '" + folder + "' && LANG=C '" + Qxhost() +
                                    "' --assist-dir assist --log-dir ../log open "
                                    "substation-bill.tqd9 --script ../guide.qxs"
                                    " >../out.txt 2>../err.txt </dev/null";
        const int raw = std::system(command.c_str());
        CResult result;
        // The exit code has a meaning only after a normal exit. A process ended by a signal
        // becomes -1, which cannot pass for status 0.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = TempDir::Read(m_dir.Path("out.txt"));
        result.err = TempDir::Read(m_dir.Path("err.txt"));
        return result;
    }

private:
    TempDir m_dir;
    bool m_copied = false;
};

TEST(QxhostGuideTest, ThePromptSessionRunsAsTheGuideShowsIt) {
    CGuideCopy copy;
    ASSERT_TRUE(copy.Copied());
    std::vector<std::string> commands;
    for (const CBlock& block : GuideBlocks()) {
        for (const std::string& line : block.lines) {
            // The second form, with the asterisk, is also a prompt of the session; looking for the
            // first alone would drop the commands typed after it.
            for (const char* prompt :
                 {"qxhost substation-bill.tqd9> ", "qxhost substation-bill.tqd9*> "}) {
                if (line.starts_with(prompt)) {
                    // What follows the prompt is the command: "qxhost substation-bill.tqd9>
                    // status" gives "status". Output lines carry no prompt and are left out.
                    commands.push_back(line.substr(std::string(prompt).size()));
                }
            }
        }
    }
    // Without a lower bound, a guide whose prompt had changed would give an empty script, and the
    // test would check nothing.
    ASSERT_GE(commands.size(), 5u);
    const CResult result = copy.Script(Joined(commands));
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.err, "");
}

TEST(QxhostGuideTest, TheWalkthroughsRunOneAfterAnotherAsWritten) {
    CGuideCopy copy;
    ASSERT_TRUE(copy.Copied());
    std::vector<std::string> commands;
    int blocks = 0;
    for (const CBlock& block : GuideBlocks()) {
        if (block.section == "The four jobs, step by step" && block.language.empty()) {
            // The blocks are joined in the guide's order into one session, so a later walkthrough
            // starts from the state the earlier ones left.
            commands.insert(commands.end(), block.lines.begin(), block.lines.end());
            ++blocks;
        }
    }
    ASSERT_GE(blocks, 3);
    // Saving before quitting also puts the write of the walkthroughs' combined changes under test.
    commands.push_back("save");
    commands.push_back("quit");
    const CResult result = copy.Script(Joined(commands));
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(Has(result.out, "marked: 3")) << result.out;
}

TEST(QxhostGuideTest, TheExampleScriptRuns) {
    CGuideCopy copy;
    ASSERT_TRUE(copy.Copied());
    int scripts = 0;
    for (const CBlock& block : GuideBlocks()) {
        if (block.section == "Scripts" && block.language.empty()) {
            const CResult result = copy.Script(Joined(block.lines));
            EXPECT_EQ(result.status, 0) << result.err << result.out;
            ++scripts;
        }
    }
    // Exactly one: with none the loop would have checked nothing, and a second would have run in a
    // copy the first had already used.
    EXPECT_EQ(scripts, 1);
}

} // namespace
