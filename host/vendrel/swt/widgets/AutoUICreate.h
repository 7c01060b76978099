// Builds controls from a dialog template in a library's resources, and finds them by id.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/Geometry.h"

#include <memory>
#include <vector>

namespace rcp::swt::widgets {

class Composite;
class Control;

class AutoUICreate {
public:
    AutoUICreate();
    virtual ~AutoUICreate();

    // Builds the controls of dialog template `dialogId` of the library that holds
    // `addressInModule` (any function or object of that library) as children of `parent`, in
    // template order, each at its rectangle converted from dialog units (relative to the
    // parent's client area). When the parent is a shell its title becomes the template's
    // caption. Returns false, building nothing, when the library, its resource table or the
    // template is missing or unreadable, or the template's font is not "MS Shell Dlg" 8 pt;
    // getLastError() then says why. A second call replaces the controls of the first.
    bool createView(Composite* parent, int dialogId, const void* addressInModule);

    // The first control built with that id; null when none.
    Control* findWidgetById(int id) const;
    template <class T> T* findWidgetById(int id) const {
        return dynamic_cast<T*>(findWidgetById(id));
    }
    // Controls built, in template order (owned by this object).
    std::vector<Control*> getViewControls() const;
    // The template's size in pixels, which is the client size of its window.
    Point getViewSize() const { return m_viewSize; }
    const CString& getViewCaption() const { return m_caption; }
    const CString& getLastError() const { return m_lastError; }

    // Dialog units to pixels with base units 6 x 13: x and width floor((du*6+2)/4), y and height
    // floor((du*13+4)/8), each converted on its own.
    static int DialogUnitsToPixelsX(int du);
    static int DialogUnitsToPixelsY(int du);

private:
    std::vector<std::unique_ptr<Control>> m_controls;
    Point m_viewSize;
    CString m_caption;
    CString m_lastError;
};

} // namespace rcp::swt::widgets
