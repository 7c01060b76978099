// A client of a server on this machine, as plain as a socket: the bytes of a request sent as
// they are given (malformed ones too), and each reply read by its Content-Length.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <string>
#include <string_view>

namespace servetest {

struct CAnswer {
    int status = 0; // 0: no reply came (the server closed, or the wait ran out)
    std::string head;
    std::string body;
    bool closed = false; // the server closed the connection

    bool HasHeader(const std::string& line) const {
        return head.find("\r\n" + line + "\r\n") != std::string::npos;
    }
};

class CLoopbackClient {
public:
    explicit CLoopbackClient(int port) : m_port(port), m_socket(m_io) { Connect(); }

    bool Connected() const { return m_connected; }

    // False when the server has closed the connection.
    bool Send(std::string_view bytes) {
        std::error_code error;
        asio::write(m_socket, asio::buffer(bytes.data(), bytes.size()), error);
        return !error;
    }

    // The next reply, waiting at most `limit`.
    CAnswer Receive(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        CAnswer answer;
        for (;;) {
            if (TakeReply(answer)) {
                return answer;
            }
            const auto left = until - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero() || !ReadSome(left)) {
                answer.closed = m_closed;
                return answer;
            }
        }
    }

    // Sends a request and reads its reply.
    CAnswer Exchange(std::string_view request) {
        Send(request);
        return Receive();
    }

    // As a browser does: a kept-alive connection that the server closed before any reply came
    // is dropped, and the request goes again on a new one.
    CAnswer ExchangeOrReconnect(std::string_view request) {
        CAnswer answer = Exchange(request);
        if (answer.status != 0 || !answer.closed || !m_buffer.empty()) {
            return answer;
        }
        Reconnect();
        return Exchange(request);
    }

private:
    void Connect() {
        std::error_code error;
        m_socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(m_port)},
                         error);
        m_connected = !error;
    }

    void Reconnect() {
        std::error_code ignored;
        m_socket.close(ignored);
        m_buffer.clear();
        m_closed = false;
        Connect();
    }

    bool TakeReply(CAnswer& answer) {
        const std::size_t end = m_buffer.find("\r\n\r\n");
        if (end == std::string::npos) {
            return false;
        }
        const std::string head = m_buffer.substr(0, end + 2);
        std::size_t length = 0;
        if (const std::size_t at = head.find("\r\nContent-Length: "); at != std::string::npos) {
            length = std::stoul(head.substr(at + 18));
        }
        if (m_buffer.size() < end + 4 + length) {
            return false;
        }
        answer.status = std::stoi(head.substr(head.find(' ') + 1));
        answer.head = head;
        answer.body = m_buffer.substr(end + 4, length);
        m_buffer.erase(0, end + 4 + length);
        return true;
    }

    // Reads what has come within `limit`; false when nothing more will come.
    bool ReadSome(std::chrono::steady_clock::duration limit) {
        if (m_closed) {
            return false;
        }
        char chunk[16 * 1024];
        std::error_code error;
        std::size_t read = 0;
        bool done = false;
        m_socket.async_read_some(asio::buffer(chunk), [&](std::error_code e, std::size_t n) {
            error = e;
            read = n;
            done = true;
        });
        m_io.restart();
        m_io.run_for(limit);
        if (!done) {
            std::error_code ignored;
            m_socket.cancel(ignored);
            m_io.restart();
            m_io.run();
            return false;
        }
        m_buffer.append(chunk, read);
        if (error) {
            m_closed = true;
        }
        return !error || read > 0;
    }

    int m_port;
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    std::string m_buffer;
    bool m_connected = false;
    bool m_closed = false;
};

} // namespace servetest
