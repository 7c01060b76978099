// What the reader and the writer of project files share: element names, the canonical orders
// of attributes, and the element readers and writers the entry points of ProjectXml.h use.
#pragma once

#include "refhost/model/ProjectXml.h"

#include <memory>

namespace refhost::model::projectxml {

inline constexpr const char* kAttribute = "Attribute";

extern const CNameOrder kRootOrder;
extern const CNameOrder kHeaderOrder;
extern const CNameOrder kLayerOrder;
extern const CNameOrder kBillItemOrder;
extern const CNameOrder kFeatureOrder;
extern const CNameOrder kComponentOrder;
extern const CNameOrder kSubItemOrder;
extern const CNameOrder kNoOrder;

std::unique_ptr<CWastCore> ReadWastageNode(const CXmlTreeNode& element, int depth,
                                           CXmlReadContext& context,
                                           ZjQdProjectLib::IBillNode* parent);
bool ReadMaterialNodes(const CXmlTreeNode& element, int depth, CXmlReadContext& context,
                       CBillWastageList& target);
bool ReadComponentNode(const CXmlTreeNode& element, int depth, CXmlReadContext& context,
                       CGroupwareComponent& target);

void WriteWastageNode(orvane::access::CXmlOutput& out, const CWastCore& node);
void WriteMaterialNodes(orvane::access::CXmlOutput& out, const CBillWastageList& list);
void WriteComponentNode(orvane::access::CXmlOutput& out, const CGroupwareComponent& component);

} // namespace refhost::model::projectxml
