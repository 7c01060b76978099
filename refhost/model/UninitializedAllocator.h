// A vector's allocator whose resize leaves new elements as they are, for buffers filled right
// after: the bytes of a store, the records of a scanned file.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace refhost::model {

template <class T> struct CUninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = CUninitializedAllocator<U>; };
    CUninitializedAllocator() = default;
    template <class U> CUninitializedAllocator(const CUninitializedAllocator<U>&) noexcept {}
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

} // namespace refhost::model
