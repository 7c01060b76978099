// A bill item (清单) with its project features, extend attributes and wastage entries.
#pragma once

#include "model/IBillNode.h"

namespace ZjQdProjectLib {

class IWastNodeList;

// One project feature of a bill item: a name and a value, the value possibly empty.
class IItemFeature {
public:
    virtual ~IItemFeature();
    virtual CString GetFeatureName() const = 0;
    virtual void SetFeatureName(const CString& name) = 0;
    virtual CString GetFeatureValue() const = 0;
    virtual void SetFeatureValue(const CString& value) = 0;
};

class IItemBillNode : public IBillNode {
public:
    ~IItemBillNode() override;

    virtual CString GetCode() const = 0;
    virtual CString GetName() const = 0;
    virtual CString GetUnit() const = 0;
    // The composite unit price (综合单价); 0 when the file holds none or no number.
    virtual double GetCompositeUnitPrice() const = 0;
    // The entries entered into this bill item. Never null.
    virtual IWastNodeList* GetWastageList() const = 0;

    virtual int GetFeatureCount() const = 0;
    // Null outside 0..count-1.
    virtual IItemFeature* GetFeature(int index) const = 0;
    // Inserts an empty feature before `index` (0..count); null for an index outside that range.
    virtual IItemFeature* InsertFeature(int index) = 0;
    // False for an index outside 0..count-1.
    virtual bool RemoveFeature(int index) = 0;

    // Extend attributes are kept apart from the text attributes of IBillNode.
    virtual CString GetExtendAttribute(const CString& key,
                                       const CString& defaultValue = CString()) const = 0;
    virtual void SetExtendAttribute(const CString& key, const CString& value) = 0;
};

} // namespace ZjQdProjectLib
