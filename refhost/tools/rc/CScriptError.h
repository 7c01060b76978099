// A resource script or text the tools cannot read: the file, the line and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace refhost::tools {

class CScriptError : public std::runtime_error {
public:
    CScriptError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), m_file(file),
          m_line(line), m_reason(reason) {}

    const std::string& File() const { return m_file; }
    int Line() const { return m_line; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_file;
    int m_line;
    std::string m_reason;
};

} // namespace refhost::tools
