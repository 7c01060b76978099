// Wastage entries (消耗量): rations, materials, equipment, fees, and the records of a ration.
#pragma once

#include "model/IBillNode.h"
#include "model/IWastRecord.h"

#include <cstdint>

namespace ZjQdProjectLib {

class IWastNodeList;

// A wastage entry of a layer or bill item. The named accessors read the record values of the
// entry's kind (docs/project-format.md: `GetCode` reads `dm` on a ration but `code` on a
// resource record); every other value of the resource record tables is read through IWastRecord
// by its attribute name. Text attributes (the converted mark "是否已转换", the entry count
// "录入次数", the line attributes "lineweight", ...) come from IBillNode.
class IWastNode : public IBillNode, public IWastRecord {
public:
    ~IWastNode() override;

    virtual std::int64_t GetId() const = 0;
    // The resource type (bpResTypeEnumToText): 0 ration, 1 material, 5 equipment, 16 lump-sum
    // fee, 17 and 18 rows that are never entered.
    virtual int GetResType() const = 0;
    virtual CString GetCode() const = 0;
    virtual CString GetName() const = 0;
    virtual CString GetUnit() const = 0;
    virtual CString GetModel() const = 0;
    virtual double GetQuantity() const = 0;
    virtual double GetPrice() const = 0;
    virtual double GetBudgetPrice() const = 0;
    virtual double GetMarketPrice() const = 0;
    // The offer (provider) type (OfferTypeEnumToText).
    virtual int GetProviderType() const = 0;
    // The quantity formula; may contain "父级量" when UsesParentAmount is set.
    virtual CString GetFormula() const = 0;
    virtual bool UsesParentAmount() const = 0;
    virtual bool IsAuto() const = 0;
    virtual bool IsDeleted() const = 0;

    // The texts written as `bj` (mark), `bz` (remark), `zymc` (discipline name), `Postile`.
    virtual CString GetMarkText() const = 0;
    virtual CString GetRemarkText() const = 0;
    virtual CString GetDisciplineName() const = 0;
    virtual CString GetPostileText() const = 0;

    // Children: a ration's resource records (IWastRatRcjRecord), a resource record's
    // sub-records (IWastDisRecord), a material's child materials (IWastMatNode).
    virtual int GetChildCount() const = 0;
    // Null outside 0..count-1.
    virtual IWastNode* GetChildAt(int index) const = 0;
};

// One adjustment of a ration (`Condition`, `Type`, `RgModulus`, `JxModulus`, `ClModulus`,
// `XhlModulus`, `RcjCode`, `Check`).
class IWastRatAdjust : public IWastRecord {
public:
    ~IWastRatAdjust() override;
};

class IWastRatAdjustList {
public:
    virtual ~IWastRatAdjustList();
    virtual int GetCount() const = 0;
    // Null outside 0..count-1.
    virtual IWastRatAdjust* GetAt(int index) const = 0;
};

class IWastRatNode : public IWastNode {
public:
    ~IWastRatNode() override;
    // Null when the ration has no adjustment list; an empty list is a list.
    virtual IWastRatAdjustList* GetAdjustList() const = 0;
    // The second resource-record list (entries are IWastRatRcjRecord). Never null.
    virtual IWastNodeList* GetSecondRecordList() const = 0;
};

class IWastMatNode : public IWastNode {
public:
    ~IWastMatNode() override;
};

class IWastEquipNode : public IWastNode {
public:
    ~IWastEquipNode() override;
    // The equipment type (EquipTypeEnumToText), stored as `CostType`.
    virtual int GetEquipType() const = 0;
};

// A resource of a ration (the `RI` record).
class IWastRatRcjRecord : public IWastNode {
public:
    ~IWastRatRcjRecord() override;
};

// A sub-record of a resource record (the `SRI` record).
class IWastDisRecord : public IWastNode {
public:
    ~IWastDisRecord() override;
};

} // namespace ZjQdProjectLib
