// libFuzzer target: the server's request reader. Whatever the bytes and however they are cut
// into reads, the reader takes no byte past its request, keeps its limits, refuses only with
// the statuses it knows, and reads the same request from bytes fed whole or one at a time.
#include "refhost/qxhost/web/CHttpRequestReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using refhost::qxhost::web::CHttpRequestReader;
using State = CHttpRequestReader::State;

// Feeds `bytes` in pieces of `step` bytes (all at once for 0) and returns how many the first
// request took.
std::size_t ReadOne(CHttpRequestReader& reader, std::string_view bytes, std::size_t step) {
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        const std::string_view piece = bytes.substr(taken, step == 0 ? bytes.size() : step);
        const std::size_t took = reader.Feed(piece);
        if (took > piece.size()) {
            std::abort();
        }
        taken += took;
        if (reader.Status() == State::Done || reader.Status() == State::Refused) {
            break;
        }
    }
    return taken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CHttpRequestReader whole;
    CHttpRequestReader byByte;
    const std::size_t wholeTaken = ReadOne(whole, bytes, 0);
    const std::size_t byteTaken = ReadOne(byByte, bytes, 1);
    if (whole.Status() != byByte.Status()) {
        std::abort();
    }
    if (whole.Status() == State::Refused) {
        const int status = whole.RefusalStatus();
        if (status != byByte.RefusalStatus() ||
            (status != 400 && status != 411 && status != 413 && status != 431)) {
            std::abort();
        }
        return 0;
    }
    if (whole.Status() != State::Done) {
        return 0;
    }
    const auto& a = whole.Request();
    const auto& b = byByte.Request();
    if (wholeTaken != byteTaken || a.method != b.method || a.path != b.path || a.query != b.query ||
        a.headers != b.headers || a.body != b.body || a.keepAlive != b.keepAlive ||
        a.body.size() > CHttpRequestReader::kMaxBody) {
        std::abort();
    }
    // What follows the request is the next one's, read from a fresh start.
    whole.Reset();
    ReadOne(whole, bytes.substr(wholeTaken), 0);
    return 0;
}
