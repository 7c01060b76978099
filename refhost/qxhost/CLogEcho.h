// Repeats on standard error what the host log received meanwhile: at open, the reasons a list
// will be empty (assistant data missing, list styles not loaded, the estimate not linked) are
// said where the user looks, not only in host.log.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace refhost::qxhost {

class CLogEcho {
public:
    explicit CLogEcho(std::ostream& err);
    // Writes the lines logged since construction (or the last call), one `qxhost: …` each.
    void Flush();

private:
    std::ostream& m_err;
    std::string m_path;
    std::uintmax_t m_offset = 0;
};

} // namespace refhost::qxhost
