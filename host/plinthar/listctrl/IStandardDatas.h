// A collection of list rows, read by index.
#pragma once

namespace plinthar::listctrl {

class IStandardData;

class IStandardDatas {
public:
    virtual ~IStandardDatas();

    // The row at an index in 0..GetCount()-1. Implementations decide what an index outside
    // that range does; the list never asks for one.
    virtual IStandardData* GetAt(int index) = 0;
    virtual int GetCount() = 0;
};

} // namespace plinthar::listctrl
