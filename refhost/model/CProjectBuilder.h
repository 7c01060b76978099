// Makes projects in code for tests, benchmarks and the sample generator.
#pragma once

#include "refhost/model/CBillProject.h"

#include <memory>
#include <utility>
#include <vector>

namespace refhost::model {

// Record values, text attributes or parameters as name/value pairs, in the order given.
using Values = std::vector<std::pair<CString, CString>>;

// Everything is added in order and at once; pointers returned stay valid while the project
// lives. The project starts as a bill project (kind 1, style 1, specification 0) with a fresh
// identifier and is not marked modified by building.
class CProjectBuilder {
public:
    CProjectBuilder();

    CProjectBuilder& Kind(int kind);
    CProjectBuilder& Style(int style);
    CProjectBuilder& BillSpecType(int type);
    CProjectBuilder& Identifier(const CString& identifier);
    CProjectBuilder& HeaderAttribute(const CString& name, const CString& value);
    CProjectBuilder& LinkFile(const Values& attributes);
    // A linked file marked "概算工程" with its "DataFileRelativePath".
    CProjectBuilder& LinkEstimate(const CString& relativePath);

    CItemLayerNode* AddRoot(int kind, const CString& code, const CString& name,
                            const Values& attributes = {});
    // Sub-layers carry their parent's kind.
    CItemLayerNode* AddLayer(CItemLayerNode* parent, const CString& code, const CString& name,
                             const Values& attributes = {});
    CItemBillNode* AddBillItem(CItemLayerNode* layer, const CString& code, const CString& name,
                               const CString& unit, const CString& price,
                               const CString& quantity = CString());
    CItemFeature* AddFeature(CItemBillNode* item, const CString& name, const CString& value);

    // An entry of `kind` (ration, material, equipment, other) with its record values and
    // text attributes.
    CWastCore* AddWastage(CItemLayerNode* layer, WastKind kind, const Values& record,
                          const Values& attributes = {});
    CWastCore* AddWastage(CItemBillNode* item, WastKind kind, const Values& record,
                          const Values& attributes = {});
    // A ration's resource record (RI), a resource record's sub-record (SRI), or a material's
    // child material, by the parent's kind.
    CWastCore* AddChild(CWastCore* parent, const Values& record, const Values& attributes = {});
    CWastCore* AddSecondRecord(CWastCore* ration, const Values& record);
    // Gives the ration an adjustment list (possibly left empty) and appends one item to it
    // unless `record` is empty.
    void AddAdjustment(CWastCore* ration, const Values& record);

    CGroupwareComponent* AddComponent(bool unconverted, const CString& category,
                                      const CString& name);
    CSubGroupwareItem* AddSubItem(CGroupwareComponent* component, const CString& name,
                                  const CString& type, int segment, const Values& params,
                                  const Values& attributes = {});
    CWastCore* AddInstalledMaterial(CSubGroupwareItem* subItem, const Values& record,
                                    const Values& attributes = {});

    CBillProject& Project() { return *m_project; }
    // The finished project; the builder is empty afterwards.
    std::unique_ptr<CBillProject> Take();

private:
    CWastCore* AddTo(CWastNodeList& list, ZjQdProjectLib::IBillNode* parent, WastKind kind,
                     const Values& record, const Values& attributes);
    CProjectContent& Content() { return m_project->Content(); }

    std::unique_ptr<CBillProject> m_project;
};

} // namespace refhost::model
