// Entering the selected quantities into the current bill item, and following undone entries.
#include "CEntryMarks.h"
#include "CGsQuailtyDataAdapter.h"
#include "CGsQuantityInputPart.h"
#include "CGsWastageRecordWriter.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "QuantityTexts.h"
#include "model/EnumTexts.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "orvane/CXmlDocument.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/swt/CWaitCursor.h"
#include "vendrel/swt/WinApi.h"
#include "vendrel/workbench/IResourceInputArea.h"
#include "vendrel/workbench/ProjectLogRecord.h"

#include <unordered_set>

using ZjQdProjectLib::IWastNode;

namespace {

// Collects the selected wastage rows into one XML document, hands it to the input target of the
// panel's area, and marks the nodes as entered once the target has accepted them. Each step that
// finds something absent, from the plugin to the area, ends in a null target and so in no entry.
// Afterwards the rows and the header count are rebuilt from the held estimate; ReloadAfterUndo
// does the same when an entry is taken back.
ResControler::IResourceInputTarget* FindInputTarget(int areaKey) {
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    const auto service = plugin ? plugin->GetResourceInputService() : nullptr;
    ResControler::IResourceInputArea* area = service ? service->GetInputArea(areaKey) : nullptr;
    return area ? area->GetInputTarget() : nullptr;
}

void WriteLogRecord(const IWastNode& node) {
    rcp::application::ProjectLogRecord record(kEntryLogAction);
    record.EnablePerformanceInfo(false);
    record.AddProperty(kLogResourceType, bpResTypeEnumToText(node.GetResType()));
    record.AddProperty(kLogResourceCode, node.GetCode());
    record.AddProperty(kLogResourceName, node.GetName());
    record.AddProperty(kLogResourceUnit, node.GetUnit());
}

} // namespace

void CGsQuantityInputPart::InputSelected(int) {
    const rcp::swt::CWaitCursor wait;
    if (!m_list || m_list->GetSelectedItem() < 0) {
        return;
    }
    ResControler::IResourceInputTarget* target = FindInputTarget(m_inputAreaKey);

    orvane::access::CXmlDocument document;
    orvane::access::CXmlElement root = document.GetElementRoot();
    root.SetElementName(kEntryDocumentRoot);
    std::vector<IWastNode*> written;
    std::unordered_set<const IWastNode*> seen; // a node listed in two rows is entered once
    bool lumpSumSelected = false;
    for (const int index : m_list->GetSelectedItems()) {
        const CGsQuailtyDataAdapter* row = m_list->GetRowAt(index);
        ZjQdProjectLib::IBillNode* node = row ? row->GetNode() : nullptr;
        auto* wastage = dynamic_cast<IWastNode*>(node);
        if (!wastage || dynamic_cast<ZjQdProjectLib::IItemLayerNode*>(node)) {
            continue;
        }
        if (seen.count(wastage) > 0) {
            continue;
        }
        if (wastage->GetResType() == kResTypeLumpSum) {
            lumpSumSelected = true;
            continue;
        }
        orvane::access::CXmlElement record = root.AddChildElement();
        CGsWastageRecordWriter::WriteRecord(record, *wastage);
        written.push_back(wastage);
        seen.insert(wastage);
        WriteLogRecord(*wastage);
    }

    const wchar_t* title =
        m_projectKind == kBudgetProjectKind ? kBudgetEntryTitle : kEstimateEntryTitle;
    if (written.empty()) {
        if (lumpSumSelected) {
            MessageBoxW(GetActiveWindow(), kLumpSumNotSupported, title, MB_OK | MB_ICONWARNING);
        }
        return;
    }
    if (!target || !target->InputResources(1, document.GetXmlString())) {
        return;
    }
    for (IWastNode* node : written) {
        CEntryMarks::MarkEntered(*node);
    }
    if (m_estimate) {
        LoadList();
        m_list->Invalidate();
        m_list->setFocus();
        UpdateHeaderCount(m_estimate);
    }
}

// Reloads although the estimate pointer is unchanged, a case in which Refresh would return early.
void CGsQuantityInputPart::ReloadAfterUndo() {
    if (!m_estimate) {
        return;
    }
    LoadList();
    if (m_list) {
        m_list->Invalidate();
    }
    UpdateHeaderCount(m_estimate);
}
