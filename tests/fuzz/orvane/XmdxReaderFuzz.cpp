// libFuzzer target: the XMDX reader takes any bytes without over-reading, and what it accepts
// writes back to the same tree.
#include "orvane/CMemoryDataReadStream.h"
#include "orvane/CMemoryDataWriteStream.h"
#include "orvane/CXmdxDocumentReader.h"
#include "orvane/CXmdxDocumentWriter.h"

#include <cstdint>
#include <cstdlib>

using namespace orvane::access;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMemoryDataReadStream stream(data, size);
    CXmdxDocumentReader reader(stream);
    if (!reader.Read()) {
        return 0;
    }
    CMemoryDataWriteStream out;
    CXmdxDocumentWriter writer(out);
    if (!writer.Write(reader.GetElementRoot())) {
        std::abort(); // the reader accepted a tree the writer refuses
    }
    CMemoryDataReadStream again(out.GetData(), out.GetSize());
    CXmdxDocumentReader second(again);
    if (!second.Read() ||
        second.GetElementRoot().GetXmlString() != reader.GetElementRoot().GetXmlString()) {
        std::abort();
    }
    return 0;
}
