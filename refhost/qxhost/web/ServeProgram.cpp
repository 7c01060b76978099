// qxhost serve: one session of the host, shown and clicked in a browser on this machine.
#include "CSignalWatch.h"
#include "CWebBridge.h"
#include "CWebDriver.h"
#include "CWebServer.h"
#include "CWebSource.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/Commands.h"
#include "refhost/qxhost/HostPaths.h"
#include "refhost/qxhost/SessionRunner.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

namespace refhost::qxhost::web {

namespace {

// Defines the serve command and runs it. The project is opened first, so a bad plug-in or bill
// ends the run before a port is bound; then the server thread takes the page's requests while this
// thread runs the session's commands. The two sides meet in the bridge, which therefore outlives
// the server, the source and the signal watch. At the end the source publishes the last state, the
// server stops, and the session is shut down after both.
struct CServeOptions {
    std::string bill;
    std::string plugin;
    int port = 0;
    int goneAfter = 60;
};

int RunServe(const CServeOptions& options) {
    CLogFolder log;
    UseWritableAssistCopy();
    std::ostringstream out;
    std::ostringstream err;
    CHostSession session(out, err, out);
    const auto flush = [&] {
        std::cout << out.str() << std::flush;
        std::cerr << err.str() << std::flush;
        out.str({});
        err.str({});
    };
    try {
        session.LoadPlugin(options.plugin.empty() ? DefaultPluginLibrary()
                                                  : platform::PathFromUtf8(options.plugin));
        session.OpenProject(options.bill);
    } catch (const CCommandError& error) {
        flush();
        std::cerr << "qxhost: " << error.what() << '\n';
        return error.Status();
    }
    const std::filesystem::path bill = session.ResolvePath(options.bill);
    CWebDriver driver;
    CWebBridge bridge;
    int status = 0;
    {
        CSignalWatch signals(bridge);
        // A page that is there polls at least twice within --gone-after.
        const auto pollWait = std::min<std::chrono::milliseconds>(
            std::chrono::seconds(15), std::chrono::seconds(options.goneAfter) / 2);
        CWebServer server(bridge, NewToken(), std::filesystem::absolute(bill).parent_path(),
                          pollWait);
        try {
            server.Bind(options.port);
        } catch (const CCommandError& error) {
            flush();
            std::cerr << "qxhost: " << error.what() << '\n';
            return error.Status();
        }
        // The session is ready (its script named after the bill) before the URL is given out.
        CWebSource source(session, driver, bridge, out, err,
                          platform::Utf8FromPath(bill.filename()),
                          std::chrono::seconds(options.goneAfter));
        server.Start();
        flush();
        std::cout << "qxhost serve: " << platform::Utf8FromPath(bill.filename()) << " at "
                  << server.Url()
                  << "\nopen it in a browser on this machine; `quit` on the page or Ctrl-C ends "
                     "the session\n"
                  << std::flush;
        status = RunCommands(session, source);
        source.Finish(status);
        // The page fetches the last state before the server goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.Stop();
        std::cout << "qxhost serve: ended (" << bridge.StopReason().value_or("quit") << ")\n";
    }
    session.Shutdown();
    flush();
    return status;
}

} // namespace

} // namespace refhost::qxhost::web

namespace refhost::qxhost {

std::function<int()> DefineServe(CLI::App& command) {
    // Parsing fills these fields after this function has returned, so the options live on the heap
    // and the returned callback shares their ownership.
    auto options = std::make_shared<web::CServeOptions>();
    command.add_option("BILL", options->bill, "The bill project to open (.tqd9, .kqd9)")
        ->required();
    command
        .add_option("--port", options->port,
                    "The port on 127.0.0.1 (0, the default, picks a free one)")
        ->check(CLI::Range(0, 65535));
    command
        .add_option("--gone-after", options->goneAfter,
                    "End when the page has asked for nothing for this many seconds (default 60)")
        ->check(CLI::Range(1, 86400));
    command.add_option("--plugin", options->plugin,
                       "The plug-in library (default: the one beside qxhost)");
    // Options this command does not know are passed on to the parent command.
    command.fallthrough();
    return [options] { return web::RunServe(*options); };
}

} // namespace refhost::qxhost
