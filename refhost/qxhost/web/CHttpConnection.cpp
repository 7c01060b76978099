// Reading requests under their deadlines and writing the replies.
#include "CHttpConnection.h"

namespace refhost::qxhost::web {

namespace {

// A connection waits this long for the first byte of a request (also between requests kept
// alive), then a request has this long from its first byte to arrive whole: a client that
// trickles bytes holds a socket for that time, never a thread.
constexpr std::chrono::seconds kIdle{5};
constexpr std::chrono::seconds kRequestDeadline{10};
// A reply must be taken within this time.
constexpr std::chrono::seconds kWriteDeadline{30};
// How long a closing connection reads what its client still sends.
constexpr std::chrono::seconds kDrain{2};

} // namespace

CHttpConnection::CHttpConnection(asio::ip::tcp::socket socket, std::uint64_t serial,
                                 Handler onRequest)
    : m_socket(std::move(socket)), m_timer(m_socket.get_executor()), m_serial(serial),
      m_onRequest(std::move(onRequest)) {}

void CHttpConnection::Start() {
    Arm(kIdle);
    Read();
}

void CHttpConnection::Read() {
    m_socket.async_read_some(asio::buffer(m_buffer),
                             [self = shared_from_this()](std::error_code error, std::size_t read) {
                                 if (error) {
                                     return self->Close();
                                 }
                                 self->m_pending.append(self->m_buffer.data(), read);
                                 self->Process();
                             });
}

void CHttpConnection::Process() {
    if (m_closed) {
        return;
    }
    const bool started = m_reader.Started();
    m_pending.erase(0, m_reader.Feed(m_pending));
    if (!started && m_reader.Started()) {
        Arm(kRequestDeadline);
    }
    switch (m_reader.Status()) {
    case CHttpRequestReader::State::Head:
    case CHttpRequestReader::State::Body:
        return Read();
    case CHttpRequestReader::State::Done:
        Disarm();
        return m_onRequest(shared_from_this(), m_reader.TakeRequest());
    case CHttpRequestReader::State::Refused:
        return Reply(CHttpReply::Text(m_reader.RefusalStatus(), m_reader.RefusalText()), false);
    }
}

void CHttpConnection::Reply(const CHttpReply& reply, bool keepAlive) {
    if (m_closed) {
        return;
    }
    m_out = reply.Wire(keepAlive);
    Arm(kWriteDeadline);
    asio::async_write(m_socket, asio::buffer(m_out),
                      [self = shared_from_this(), keepAlive](std::error_code error, std::size_t) {
                          if (error) {
                              return self->Close();
                          }
                          if (!keepAlive) {
                              return self->Drain();
                          }
                          self->m_reader.Reset();
                          self->Arm(kIdle);
                          self->Process();
                      });
}

void CHttpConnection::Drain() {
    std::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    Arm(kDrain);
    ReadAway();
}

void CHttpConnection::ReadAway() {
    m_socket.async_read_some(asio::buffer(m_buffer),
                             [self = shared_from_this()](std::error_code error, std::size_t) {
                                 if (error || self->m_closed) {
                                     return self->Close();
                                 }
                                 self->ReadAway();
                             });
}

void CHttpConnection::Close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    Disarm();
    std::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
}

void CHttpConnection::Arm(std::chrono::steady_clock::duration after) {
    const std::uint64_t armed = ++m_armed;
    m_timer.expires_after(after);
    m_timer.async_wait([self = shared_from_this(), armed](std::error_code error) {
        if (!error && armed == self->m_armed) {
            self->Close();
        }
    });
}

void CHttpConnection::Disarm() {
    ++m_armed;
    m_timer.cancel();
}

} // namespace refhost::qxhost::web
