// Appending to the plug-in's growable pointer arrays: capacity 1 first, then doubling.
#pragma once

#include <new>
#include <vector>

// Returns false, with the array unchanged, when it cannot grow.
template <class T> bool AppendGrowing(std::vector<T>& array, T value) {
    try {
        if (array.size() == array.capacity()) {
            array.reserve(array.empty() ? 1 : array.capacity() * 2);
        }
        array.push_back(value);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
