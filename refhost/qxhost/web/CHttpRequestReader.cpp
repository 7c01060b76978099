// The request line, the header fields and a body of known length, read piece by piece.
#include "CHttpRequestReader.h"

#include <algorithm>
#include <charconv>

namespace refhost::qxhost::web {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The characters of a method or a field name.
bool IsToken(std::string_view text) {
    constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               kMarks.find(c) != std::string_view::npos;
    });
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

template <class Pairs> const std::string* FirstOf(const Pairs& pairs, std::string_view name) {
    const auto at = std::find_if(pairs.begin(), pairs.end(),
                                 [&](const auto& pair) { return pair.first == name; });
    return at == pairs.end() ? nullptr : &at->second;
}

} // namespace

bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plusIsSpace) {
            decoded += ' ';
            continue;
        }
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool CHttpRequest::HasHeader(std::string_view name) const {
    return FirstOf(headers, Lower(name)) != nullptr;
}

std::string CHttpRequest::Header(std::string_view name) const {
    const std::string* value = FirstOf(headers, Lower(name));
    return value ? *value : std::string();
}

bool CHttpRequest::HasParam(std::string_view name) const {
    return FirstOf(query, name) != nullptr;
}

std::string CHttpRequest::Param(std::string_view name) const {
    const std::string* value = FirstOf(query, name);
    return value ? *value : std::string();
}

std::size_t CHttpRequestReader::Feed(std::string_view bytes) {
    std::size_t taken = 0;
    if (m_state == State::Head) {
        // Blank lines before a request line are the last request's trailing ones.
        while (m_head.empty() && taken < bytes.size() &&
               (bytes[taken] == '\r' || bytes[taken] == '\n')) {
            ++taken;
        }
        if (taken == bytes.size()) {
            return taken;
        }
        m_started = true;
        const std::size_t before = m_head.size();
        const std::size_t room = kMaxHead + 1 - std::min(before, kMaxHead + 1);
        m_head.append(bytes.substr(taken, room));
        const std::size_t from = before < 3 ? 0 : before - 3;
        std::size_t end = std::string::npos;
        for (std::size_t at = m_head.find('\n', from); at != std::string::npos;
             at = m_head.find('\n', at + 1)) {
            // A line ending right after another one ends the head (LF or CRLF).
            if ((at >= 1 && m_head[at - 1] == '\n') ||
                (at >= 2 && m_head[at - 1] == '\r' && m_head[at - 2] == '\n')) {
                end = at + 1;
                break;
            }
        }
        if (end == std::string::npos || end > kMaxHead) {
            if (m_head.size() > kMaxHead) {
                Refuse(431, "refused: a request head of more than " + std::to_string(kMaxHead) +
                                " bytes");
            }
            return bytes.size();
        }
        taken += end - before;
        m_head.resize(end);
        ParseHead();
    }
    if (m_state == State::Body) {
        const std::size_t part =
            std::min(bytes.size() - taken, m_bodyLength - m_request.body.size());
        m_request.body.append(bytes.substr(taken, part));
        taken += part;
        if (m_request.body.size() == m_bodyLength) {
            m_state = State::Done;
        }
    }
    return taken;
}

void CHttpRequestReader::Reset() {
    *this = CHttpRequestReader();
}

void CHttpRequestReader::ParseHead() {
    std::vector<std::string_view> lines;
    const std::string_view head = m_head;
    for (std::size_t start = 0; start < head.size();) {
        const std::size_t end = head.find('\n', start);
        std::string_view line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    // The last line is the empty one that ends the head.
    lines.pop_back();
    if (lines.empty() || !ParseRequestLine(lines.front())) {
        return Refuse(400, "refused: not an HTTP/1.x request line");
    }
    if (m_state == State::Refused) {
        return;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!ParseHeaderLine(lines[i])) {
            return Refuse(400, "refused: a malformed header line");
        }
    }
    const std::string connection = Lower(m_request.Header("Connection"));
    if (connection.find("close") != std::string::npos) {
        m_request.keepAlive = false;
    } else if (connection.find("keep-alive") != std::string::npos) {
        m_request.keepAlive = true;
    }
    if (m_request.HasHeader("Transfer-Encoding")) {
        return Refuse(411, "refused: a request body needs a Content-Length (chunked or encoded "
                           "bodies are not taken)");
    }
    std::string length;
    for (const auto& [name, value] : m_request.headers) {
        if (name != "content-length") {
            continue;
        }
        if (!length.empty() && value != length) {
            return Refuse(400, "refused: two different Content-Length fields");
        }
        length = value;
    }
    if (length.empty()) {
        if (m_request.method == "POST" || m_request.method == "PUT") {
            return Refuse(411, "refused: a request body needs a Content-Length");
        }
        m_state = State::Done;
        return;
    }
    unsigned long long count = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), count);
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && end == length.data() + length.size() && count > kMaxBody)) {
        return Refuse(413, "refused: a request body of more than " + std::to_string(kMaxBody) +
                               " bytes");
    }
    if (error != std::errc() || end != length.data() + length.size()) {
        return Refuse(400, "refused: a Content-Length that is no number");
    }
    m_bodyLength = static_cast<std::size_t>(count);
    m_state = m_bodyLength == 0 ? State::Done : State::Body;
}

bool CHttpRequestReader::ParseRequestLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/' || HasControl(target)) {
        return false;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        return false;
    }
    m_request.method = std::string(method);
    m_request.keepAlive = version == "HTTP/1.1";
    const std::size_t mark = target.find('?');
    if (!PercentDecode(target.substr(0, mark), false, m_request.path)) {
        Refuse(400, "refused: a bad percent-encoding in the path");
        return true;
    }
    if (mark == std::string_view::npos) {
        return true;
    }
    const std::string_view query = target.substr(mark + 1);
    for (std::size_t start = 0; start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        std::string name;
        std::string value;
        if (!PercentDecode(part.substr(0, equals), true, name) ||
            (equals != std::string_view::npos &&
             !PercentDecode(part.substr(equals + 1), true, value))) {
            Refuse(400, "refused: a bad percent-encoding in the query");
            return true;
        }
        m_request.query.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

bool CHttpRequestReader::ParseHeaderLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
        return false;
    }
    const std::string_view value = Trim(line.substr(colon + 1));
    if (HasControl(value)) {
        return false;
    }
    m_request.headers.emplace_back(Lower(line.substr(0, colon)), std::string(value));
    return true;
}

void CHttpRequestReader::Refuse(int status, std::string why) {
    m_state = State::Refused;
    m_request.keepAlive = false;
    m_refusalStatus = status;
    m_refusalText = std::move(why);
}

} // namespace refhost::qxhost::web
