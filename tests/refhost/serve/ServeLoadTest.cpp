// Clients that never show the token, however many and however slow, cost the page nothing:
// its requests are answered and its session goes on.
#include "CServedSession.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using servetest::CAnswer;
using servetest::CLoopbackClient;
using servetest::CServedSession;

TEST(ServeLoadTest, SlowClientsAndAFloodOfWrongTokensNeverStallThePage) {
    CServedSession served;
    ASSERT_TRUE(served.Started()) << served.Output();
    std::atomic<bool> attacking{true};
    // 200 connections, each sending a byte of a request head a second, never the token.
    std::thread slow([&] {
        std::vector<std::unique_ptr<CLoopbackClient>> clients;
        for (int i = 0; i < 200; ++i) {
            clients.push_back(std::make_unique<CLoopbackClient>(served.Port()));
        }
        const std::string head = "GET /api/state?since=0 HTTP/1.1\r\nHost: " + served.Host();
        for (std::size_t at = 0; attacking && at < head.size(); ++at) {
            for (auto& client : clients) {
                client->Send(head.substr(at, 1));
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    // Requests with a wrong token, one after another as fast as they are answered.
    std::atomic<int> refused{0};
    std::thread flood([&] {
        const std::string request = "GET /api/state?token=" + std::string(32, 'f') +
                                    " HTTP/1.1\r\nHost: " + served.Host() + "\r\n\r\n";
        for (int i = 0; attacking && i < 2000; ++i) {
            if (CLoopbackClient(served.Port()).Exchange(request).status == 403) {
                ++refused;
            }
        }
    });
    // Meanwhile the page works: actions and polls, each answered.
    const char* lines[] = {"locate 1.1.1", "tab 建筑概算工程量", "status", "locate 1.1.2",
                           "locate 1.1.1"};
    CLoopbackClient page(served.Port());
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const CAnswer acted = served.Act(line);
        EXPECT_EQ(acted.status, 200) << acted.body;
        // Past the cap or its idle time the server may close the page's connection between
        // two polls; the page then asks on a new one, as a browser does.
        const CAnswer state =
            page.ExchangeOrReconnect(served.PageRequest("GET", "/api/state?since=0"));
        EXPECT_EQ(state.status, 200);
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    attacking = false;
    slow.join();
    flood.join();
    EXPECT_GT(refused.load(), 0);
    // The session went on: every action is in its script, and it ends as asked.
    const CAnswer script = page.ExchangeOrReconnect(served.PageRequest("GET", "/api/script"));
    EXPECT_NE(script.body.find("locate 1.1.2\nlocate 1.1.1\n"), std::string::npos) << script.body;
    EXPECT_EQ(served.End(), 0) << served.Output();
}

TEST(ServeLoadTest, ARequestThatNeverArrivesWholeLosesItsConnection) {
    CServedSession served;
    ASSERT_TRUE(served.Started()) << served.Output();
    // A head begun and never finished, a connection that never sends anything, and one kept
    // alive after its reply: the server closes each by itself.
    CLoopbackClient begun(served.Port());
    begun.Send("GET /?token=" + served.Token() + " HTTP/1.1\r\nHost: " + served.Host());
    CLoopbackClient silent(served.Port());
    CLoopbackClient idle(served.Port());
    EXPECT_EQ(idle.Exchange(served.PageRequest("GET", "/api/script")).status, 200);
    for (CLoopbackClient* client : {&begun, &silent, &idle}) {
        const CAnswer answer = client->Receive(std::chrono::seconds(60));
        EXPECT_EQ(answer.status, 0);
        EXPECT_TRUE(answer.closed);
    }
    EXPECT_EQ(served.End(), 0) << served.Output();
}

TEST(ServeLoadTest, PastTheCapOfConnectionsThoseWithoutTheTokenGoFirst) {
    CServedSession served;
    ASSERT_TRUE(served.Started()) << served.Output();
    // The page's connection, kept alive after its first reply, then more silent connections
    // than the server keeps open.
    CLoopbackClient page(served.Port());
    ASSERT_EQ(page.Exchange(served.PageRequest("GET", "/api/script")).status, 200);
    std::vector<std::unique_ptr<CLoopbackClient>> silent;
    for (int i = 0; i < 150; ++i) {
        silent.push_back(std::make_unique<CLoopbackClient>(served.Port()));
    }
    // The first of them were closed to make room; the page's connection was not, and a new
    // one of the page's is answered too.
    const CAnswer first = silent.front()->Receive(std::chrono::seconds(60));
    EXPECT_TRUE(first.closed);
    const CAnswer kept = page.Exchange(served.PageRequest("GET", "/api/state?since=0"));
    EXPECT_EQ(kept.status, 200);
    EXPECT_EQ(CLoopbackClient(served.Port()).Exchange(served.PageRequest("GET", "/")).status, 200);
    silent.clear();
    EXPECT_EQ(served.End(), 0) << served.Output();
}

} // namespace
