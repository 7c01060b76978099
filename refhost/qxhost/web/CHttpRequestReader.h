// Reads one HTTP/1.1 request from bytes as they arrive, with no socket of its own, so that every
// limit the server sets on what a client sends is decided here and can be fuzzed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refhost::qxhost::web {

struct CHttpRequest {
    std::string method;
    std::string path;                                         // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> query;   // decoded, in their order
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case
    std::string body;
    bool keepAlive = true;

    // The first value of a header (name in any case) or of a query parameter; empty if none.
    bool HasHeader(std::string_view name) const;
    std::string Header(std::string_view name) const;
    bool HasParam(std::string_view name) const;
    std::string Param(std::string_view name) const;
};

class CHttpRequestReader {
public:
    // A head longer than this is refused with 431, a body longer than this with 413.
    static constexpr std::size_t kMaxHead = 16 * 1024;
    static constexpr std::size_t kMaxBody = 64 * 1024;

    enum class State { Head, Body, Done, Refused };

    // Takes bytes of the stream and returns how many belong to this request; the rest are the
    // next request's. Past Done or Refused it takes nothing.
    std::size_t Feed(std::string_view bytes);
    // Ready for the next request on the same connection.
    void Reset();

    State Status() const { return m_state; }
    // Whether any byte of this request has come.
    bool Started() const { return m_started; }
    // Done: the request.
    const CHttpRequest& Request() const { return m_request; }
    CHttpRequest TakeRequest() { return std::move(m_request); }
    // Refused: the status to answer and why.
    int RefusalStatus() const { return m_refusalStatus; }
    const std::string& RefusalText() const { return m_refusalText; }

private:
    void ParseHead();
    bool ParseRequestLine(std::string_view line);
    bool ParseHeaderLine(std::string_view line);
    void Refuse(int status, std::string why);

    State m_state = State::Head;
    bool m_started = false;
    std::string m_head;
    std::size_t m_bodyLength = 0;
    CHttpRequest m_request;
    int m_refusalStatus = 0;
    std::string m_refusalText;
};

// `text` with %XX sequences decoded (and '+' as a space when `plusIsSpace`); false when a '%'
// is not followed by two hexadecimal digits.
bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& decoded);

} // namespace refhost::qxhost::web
