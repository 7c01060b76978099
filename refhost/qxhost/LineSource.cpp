// Script files, standard input and the terminal as sources of command lines.
#include "LineSource.h"

#include "HostPaths.h"
#include "ScriptText.h"
#include "refhost/platform/Console.h"
#include "refhost/platform/Interrupts.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace refhost::qxhost {

ILineSource::~ILineSource() = default;

namespace {

constexpr char kStandardInputName[] = "stdin";

} // namespace

CScriptSource::CScriptSource(const std::string& path)
    : m_name(path == kStandardInput ? kStandardInputName : path) {
    if (path == kStandardInput) {
        return;
    }
    std::string reason = WhyNotAFile(platform::PathFromUtf8(path));
    if (reason.empty()) {
        m_file.open(platform::PathFromUtf8(path), std::ios::binary);
        if (!m_file) {
            reason = std::strerror(errno);
        }
    }
    if (!reason.empty()) {
        throw CCommandError("cannot read the script " + path + ": " + reason);
    }
    m_fromFile = true;
}

int CScriptSource::NextByte() {
    if (m_fromFile) {
        return m_file.get();
    }
    if (m_at == m_buffer.size()) {
        // Whoever feeds the lines sees what the last one printed before qxhost waits for more.
        std::cout.flush();
        m_buffer.resize(kReadBytes);
        const std::optional<std::size_t> read =
            platform::ReadStandardInput(m_buffer.data(), kReadBytes);
        m_buffer.resize(read.value_or(0));
        m_at = 0;
        if (m_buffer.empty()) {
            return std::char_traits<char>::eof();
        }
    }
    return static_cast<unsigned char>(m_buffer[m_at++]);
}

std::optional<std::string> CScriptSource::Next(const std::string&) {
    if (m_error || platform::EndRequest()) {
        return std::nullopt;
    }
    std::string line;
    bool read = false;
    for (int c = NextByte(); c != std::char_traits<char>::eof(); c = NextByte()) {
        read = true;
        if (c == '\n') {
            break;
        }
        if (line.size() >= kMaxLineBytes) {
            m_error.emplace("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes",
                            kExitUsage);
            m_error->SetWhere(m_name + ":" + std::to_string(m_line + 1));
            return std::nullopt;
        }
        line += static_cast<char>(c);
    }
    // A line that a request to end cut short does not run.
    if (!read || platform::EndRequest()) {
        return std::nullopt;
    }
    ++m_line;
    return std::string(CleanLine(line));
}

std::string CScriptSource::Where() const {
    return m_name + ":" + std::to_string(m_line);
}

namespace {

// QXHOST_HISTORY, the file the history is kept in.
std::string HistoryFile() {
    return platform::EnvironmentValue("QXHOST_HISTORY").value_or("");
}

} // namespace

bool CTerminalSource::StandardInputIsTerminal() {
    return platform::StandardInputIsConsole();
}

CTerminalSource::CTerminalSource(CompletionProvider completion)
    : m_lines(std::make_unique<platform::CConsoleLines>(
          [completion = std::move(completion)](std::string_view lineBefore,
                                               const std::string& partial) {
              // Nothing may escape into the line editor: a line that does not split or a
              // folder that cannot be read completes to nothing.
              std::vector<std::string> matches;
              try {
                  for (std::string& word : completion(SplitArguments(lineBefore), partial)) {
                      matches.push_back(QuoteArgument(word));
                  }
              } catch (const std::exception&) {
                  matches.clear();
              }
              return matches;
          },
          HistoryFile())) {}

CTerminalSource::~CTerminalSource() = default;

std::optional<std::string> CTerminalSource::Next(const std::string& prompt) {
    std::cout.flush();
    return m_lines->ReadLine(prompt);
}

} // namespace refhost::qxhost
