// Data objects for drags: the formats offered, and an owner that renders the data.
#pragma once

#include "plinthar/listctrl/OleDragDrop.h"

#include <vector>

namespace plinthar::listctrl {

// Offers its formats in global memory; the data itself comes from OnRenderData.
class CDataObject : public IDataObject {
public:
    ~CDataObject() override;

    void AddFormat(CLIPFORMAT format);
    const std::vector<CLIPFORMAT>& GetFormats() const { return m_formats; }

    // False for a format not offered, or when nothing was rendered.
    bool GetData(const FORMATETC& format, STGMEDIUM& medium) override;
    bool QueryGetData(const FORMATETC& format) override;

protected:
    // Fills `medium` with a new global memory block for the format; false gives no data.
    virtual bool OnRenderData(const FORMATETC& format, STGMEDIUM& medium);

private:
    std::vector<CLIPFORMAT> m_formats;
};

// A data object whose owner renders the data: T has
// `bool OnRenderData(const FORMATETC&, STGMEDIUM&)`. The owner is not owned.
template <class T> class CDataObjectT : public CDataObject {
public:
    explicit CDataObjectT(T* owner) : m_owner(owner) {}

protected:
    bool OnRenderData(const FORMATETC& format, STGMEDIUM& medium) override {
        return m_owner && m_owner->OnRenderData(format, medium);
    }

private:
    T* m_owner;
};

} // namespace plinthar::listctrl
