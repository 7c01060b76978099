// One client's connection to the page's server, read and written on the server's I/O thread: a
// request costs no thread until it is whole, and must be whole within a deadline.
#pragma once

#include "CHttpReply.h"
#include "CHttpRequestReader.h"

#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace refhost::qxhost::web {

class CHttpConnection : public std::enable_shared_from_this<CHttpConnection> {
public:
    // Called with each whole request; the connection reads nothing more until Reply.
    using Handler = std::function<void(const std::shared_ptr<CHttpConnection>&, CHttpRequest)>;

    CHttpConnection(asio::ip::tcp::socket socket, std::uint64_t serial, Handler onRequest);

    void Start();
    // Sends the reply, then reads the next request or, without `keepAlive`, ends.
    void Reply(const CHttpReply& reply, bool keepAlive);
    void Close();
    bool IsOpen() const { return !m_closed; }

    // A connection that has presented a request passing the checks is the page's own: it is
    // never closed to make room for a new one.
    void Trust() { m_trusted = true; }
    bool Trusted() const { return m_trusted; }
    // The order connections came in.
    std::uint64_t Serial() const { return m_serial; }

private:
    void Read();
    void Process();
    // Closes the connection when `after` has passed, unless armed again first.
    void Arm(std::chrono::steady_clock::duration after);
    void Disarm();
    // After a last reply: the client is told no more comes and its last bytes are read away,
    // so that it gets the reply whole instead of a reset.
    void Drain();
    void ReadAway();

    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_timer;
    std::uint64_t m_serial;
    Handler m_onRequest;
    CHttpRequestReader m_reader;
    std::array<char, 4096> m_buffer{};
    std::string m_pending;
    std::string m_out;
    std::uint64_t m_armed = 0;
    bool m_trusted = false;
    bool m_closed = false;
};

} // namespace refhost::qxhost::web
