// The hash a file stamp keeps of a file's content (CFileStamp::Hash), taken piece by piece as a
// save writes the content: the same value as of the whole bytes at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace refhost::model {

class CContentHash {
public:
    CContentHash();
    ~CContentHash();
    CContentHash(const CContentHash&) = delete;
    CContentHash& operator=(const CContentHash&) = delete;

    void Add(std::string_view bytes);
    // The hash of every byte added so far.
    std::uint64_t Value() const;
    std::uint64_t Size() const { return m_size; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::uint64_t m_size = 0;
};

} // namespace refhost::model
