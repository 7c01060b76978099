// CContentHash: the streaming form of the stamp's XXH3.
#include "refhost/model/CContentHash.h"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

namespace refhost::model {

struct CContentHash::State {
    XXH3_state_t xxh;
};

CContentHash::CContentHash() : m_state(std::make_unique<State>()) {
    XXH3_64bits_reset(&m_state->xxh);
}

CContentHash::~CContentHash() = default;

void CContentHash::Add(std::string_view bytes) {
    m_size += bytes.size();
    XXH3_64bits_update(&m_state->xxh, bytes.data(), bytes.size());
}

std::uint64_t CContentHash::Value() const {
    return XXH3_64bits_digest(&m_state->xxh);
}

} // namespace refhost::model
