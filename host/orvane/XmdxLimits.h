// Limits shared by the XMDX writer and reader.
#pragma once

namespace orvane::access {

// The deepest nesting an XMDX document may have; the root is at depth 1. The reader refuses
// deeper documents and the writer refuses to write them.
inline constexpr int kMaxXmdxDepth = 256;

} // namespace orvane::access
