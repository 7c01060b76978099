// A component (组件): an unconverted estimate component or a bill component, with its sub-items.
#pragma once

#include "orvane/CString.h"

#include <memory>

namespace BillGroupwareLib {
class ISubGroupwareItemList;
}
namespace orvane::access {
class CXmlElement;
class CXmdxDocumentWriter;
} // namespace orvane::access

// An unconverted component is known by its category ("保护帽", "基础防护", ...), a bill
// component by category and name. The XML and XMDX forms carry the whole component: category,
// name, every sub-item with its parameters, attributes, storage identifier and installed
// materials.
class IGroupwareComponent {
public:
    virtual ~IGroupwareComponent();

    virtual CString GetCategory() const = 0;
    virtual CString GetName() const = 0;
    // Never null.
    virtual BillGroupwareLib::ISubGroupwareItemList* GetSubItems() const = 0;

    // Writes the component into `element` (its name, attributes and children are replaced).
    virtual void SaveXml(orvane::access::CXmlElement& element) const = 0;
    // Replaces the whole content by the component in `element`; the sub-items are new objects
    // (those still listed are deleted). False, and nothing changed, when `element` holds no
    // component.
    virtual bool LoadXml(const orvane::access::CXmlElement& element) = 0;
    // Writes the component as one XMDX document into the writer's stream (false when the
    // writer refuses it); LoadXmdx takes the root element a CXmdxDocumentReader read back.
    virtual bool SaveXmdx(orvane::access::CXmdxDocumentWriter& writer) const = 0;
    virtual bool LoadXmdx(const orvane::access::CXmlElement& element) = 0;

    // A new component of the same library made from `element`, owned by the caller; null when
    // `element` holds no component.
    virtual std::unique_ptr<IGroupwareComponent>
    CloneFromXml(const orvane::access::CXmlElement& element) const = 0;
    virtual std::unique_ptr<IGroupwareComponent>
    CloneFromXmdx(const orvane::access::CXmlElement& element) const = 0;
};
