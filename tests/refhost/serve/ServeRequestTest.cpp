// What qxhost serve answers to requests sent byte for byte: the page's own, and malformed or
// hostile ones, each with its status and the reason it gives.
#include "CServedSession.h"

#include <gtest/gtest.h>

namespace {

using servetest::CAnswer;
using servetest::CLoopbackClient;
using servetest::CServedSession;

TEST(ServeRequestTest, AnswersThePageAndRefusesEveryOtherRequestWithItsStatus) {
    CServedSession served;
    ASSERT_TRUE(served.Started()) << served.Output();
    const std::string host = "Host: " + served.Host() + "\r\n";
    const std::string token = "token=" + served.Token();
    const std::string get = "GET /?" + token + " HTTP/1.1\r\n";
    const std::string ranges = "bytes=0-1,2-3,4-5,6-7,8-9,10-11,12-13,14-15,16-17";
    const struct {
        const char* what;
        std::string request;
        int status;
        const char* says; // part of the body
    } cases[] = {
        // the page's own
        {"the page with its token", get + host + "\r\n", 200, "<html"},
        {"the page by the name localhost",
         get + "Host: localhost:" + std::to_string(served.Port()) + "\r\n\r\n", 200, "<html"},
        {"the token in its header",
         "GET /api/script HTTP/1.1\r\n" + host + "X-Qx-Token: " + served.Token() + "\r\n\r\n", 200,
         ""},
        {"the state from the start",
         "GET /api/state?since=0&lines=0&" + token + " HTTP/1.1\r\n" + host + "\r\n", 200,
         "\"version\":"},
        {"the page's own origin", get + host + "Origin: http://" + served.Host() + "\r\n\r\n", 200,
         "<html"},
        {"a range of a few parts (answered whole)", get + host + "Range: bytes=0-1,5-9\r\n\r\n",
         200, "<html"},
        {"an HTTP/1.0 request", "GET /?" + token + " HTTP/1.0\r\n" + host + "\r\n", 200, "<html"},
        // not the page's
        {"no token", "GET / HTTP/1.1\r\n" + host + "\r\n", 403, "token is missing or wrong"},
        {"a wrong token", "GET /?token=" + std::string(32, '0') + " HTTP/1.1\r\n" + host + "\r\n",
         403, "token is missing or wrong"},
        {"a wrong token in the header",
         "GET /api/state HTTP/1.1\r\n" + host + "X-Qx-Token: nothing\r\n\r\n", 403,
         "token is missing or wrong"},
        {"a rebound name",
         get + "Host: attacker.example:" + std::to_string(served.Port()) + "\r\n\r\n", 403,
         "the Host is not this loopback server"},
        {"no Host", get + "\r\n", 403, "the Host is not this loopback server"},
        {"another site's page", get + host + "Origin: http://example.org\r\n\r\n", 403,
         "the Origin is not this page"},
        {"another port's page", get + host + "Origin: http://127.0.0.1:1\r\n\r\n", 403,
         "the Origin is not this page"},
        {"too many Range parts", get + host + "Range: " + ranges + "\r\n\r\n", 416,
         "a Range of more than 8 parts is refused"},
        {"a file outside the page", "GET /etc/passwd?" + token + " HTTP/1.1\r\n" + host + "\r\n",
         404, "not part of the page"},
        {"a folder above the project's",
         "GET /api/folder?folder=..&" + token + " HTTP/1.1\r\n" + host + "\r\n", 404, ""},
        {"an action by GET", "GET /api/act?" + token + " HTTP/1.1\r\n" + host + "\r\n", 404,
         "not part of the page"},
        {"a gesture that is no object",
         "POST /api/act?" + token + " HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\n[1,2]", 400,
         "an action is a JSON object"},
        // malformed
        {"a head over its limit", get + host + "X-Filler: " + std::string(20000, 'x') + "\r\n\r\n",
         431, "a request head of more than 16384 bytes"},
        {"a body over its limit",
         "POST /api/act?" + token + " HTTP/1.1\r\n" + host + "Content-Length: 70000\r\n\r\n", 413,
         "a request body of more than 65536 bytes"},
        {"a body of no length", "POST /api/act?" + token + " HTTP/1.1\r\n" + host + "\r\n", 411,
         "needs a Content-Length"},
        {"a chunked body",
         "POST /api/act?" + token + " HTTP/1.1\r\n" + host +
             "Transfer-Encoding: chunked\r\n\r\n5\r\n[1,2]\r\n0\r\n\r\n",
         411, "chunked"},
        {"a length that is no number",
         "POST /api/act?" + token + " HTTP/1.1\r\n" + host + "Content-Length: 5x\r\n\r\n", 400,
         "a Content-Length that is no number"},
        {"two different lengths",
         "POST /api/act?" + token + " HTTP/1.1\r\n" + host +
             "Content-Length: 1\r\nContent-Length: 2\r\n\r\n",
         400, "two different Content-Length fields"},
        {"no request line", "hello\r\n\r\n", 400, "not an HTTP/1.x request line"},
        {"an unknown version", "GET / HTTP/2.0\r\n" + host + "\r\n", 400,
         "not an HTTP/1.x request line"},
        {"a target that is no path", "GET index.html HTTP/1.1\r\n" + host + "\r\n", 400,
         "not an HTTP/1.x request line"},
        {"a bad percent-encoding in the query", "GET /?token=%zz HTTP/1.1\r\n" + host + "\r\n", 400,
         "percent-encoding in the query"},
        {"a cut percent-encoding in the path",
         "GET /page%2?" + token + " HTTP/1.1\r\n" + host + "\r\n", 400,
         "percent-encoding in the path"},
        {"a header line without a colon", get + host + "no colon here\r\n\r\n", 400,
         "a malformed header line"},
        {"a folded header line", get + host + "X-A: 1\r\n continued\r\n\r\n", 400,
         "a malformed header line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLoopbackClient client(served.Port());
        const CAnswer answer = client.Exchange(c.request);
        EXPECT_EQ(answer.status, c.status) << answer.head << answer.body;
        EXPECT_NE(answer.body.find(c.says), std::string::npos) << answer.body;
        // Every reply, a refusal too, carries the headers that keep the page to itself.
        for (const char* header : {"X-Frame-Options: DENY", "X-Content-Type-Options: nosniff",
                                   "Cache-Control: no-store", "Referrer-Policy: no-referrer"}) {
            EXPECT_TRUE(answer.HasHeader(header)) << header;
        }
    }
    EXPECT_EQ(served.End(), 0) << served.Output();
}

TEST(ServeRequestTest, KeepsTheConnectionForTheNextRequestAndDecodesPathAndQuery) {
    CServedSession served;
    ASSERT_TRUE(served.Started()) << served.Output();
    CLoopbackClient client(served.Port());
    // Two requests sent at once are answered in order on the same connection.
    client.Send(served.PageRequest("GET", "/api/script") + served.PageRequest("GET", "/page.css"));
    const CAnswer script = client.Receive();
    EXPECT_EQ(script.status, 200);
    EXPECT_TRUE(script.HasHeader("Connection: keep-alive"));
    EXPECT_TRUE(
        script.HasHeader("Content-Disposition: attachment; filename=\"substation-bill.qxs\""))
        << script.head;
    EXPECT_EQ(client.Receive().status, 200);
    // The page names its own files with the token put in.
    const CAnswer page = client.Exchange(served.PageRequest("GET", "/"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(served.Token()), std::string::npos);
    EXPECT_EQ(page.body.find("__QX_TOKEN__"), std::string::npos);
    const nlohmann::json gesture = {{"kind", "command"}, {"line", "locate 1.1.1"}};
    const CAnswer acted = client.Exchange(served.PageRequest("POST", "/api/act", gesture.dump()));
    EXPECT_EQ(acted.status, 200) << acted.body;
    const CAnswer state =
        client.Exchange(served.PageRequest("GET", "/api/st%61te?since=%30&lines=0"));
    EXPECT_EQ(state.status, 200);
    EXPECT_NE(state.body.find("locate 1.1.1"), std::string::npos);
    const CAnswer folder = client.Exchange(served.PageRequest("GET", "/api/folder"));
    EXPECT_EQ(folder.status, 200) << folder.body;
    EXPECT_NE(folder.body.find("substation-bill.tqd9"), std::string::npos) << folder.body;
    // A refused gesture is a 400 and leaves the session as it was.
    const nlohmann::json nothing = {{"kind", "click"}, {"handle", 987654321}};
    const CAnswer refused = client.Exchange(served.PageRequest("POST", "/api/act", nothing.dump()));
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("\"ok\":false"), std::string::npos) << refused.body;
    const CAnswer script2 = client.Exchange(served.PageRequest("GET", "/api/script"));
    EXPECT_NE(script2.body.find("locate 1.1.1\n"), std::string::npos) << script2.body;
    EXPECT_EQ(served.End(), 0) << served.Output();
}

TEST(ServeRequestTest, APortInUseIsRefusedWithItsReason) {
    CServedSession first;
    ASSERT_TRUE(first.Started()) << first.Output();
    const std::string port = std::to_string(first.Port());
    CServedSession second("--port " + port);
    EXPECT_FALSE(second.Started());
    EXPECT_NE(second.End(), 0);
    EXPECT_NE(second.Output().find("qxhost: cannot listen on 127.0.0.1:" + port +
                                   ": the port is taken or not allowed"),
              std::string::npos)
        << second.Output();
    // The first serves on.
    EXPECT_EQ(first.Act("status").status, 200);
    EXPECT_EQ(first.End(), 0) << first.Output();
}

} // namespace
