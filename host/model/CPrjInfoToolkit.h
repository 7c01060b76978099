// Project facts the plug-in asks of the model: the estimate-to-bill flags, parent amounts.
#pragma once

namespace ZjQdProjectLib {
class IBillProject;
class IWastNode;
} // namespace ZjQdProjectLib

namespace bill::toolkit {

class CPrjInfoToolkit {
public:
    // Header attribute "概算转清单工程" = "是". False for null.
    static bool CheckIsGsToBillProject(ZjQdProjectLib::IBillProject* project);
    // Header attribute "Ostrel概算转清单工程" = "是". False for null.
    static bool BillProjectIsOsGSTOBILL(ZjQdProjectLib::IBillProject* project);
    // The amount the node's formula means by "父级量": the quantity of the wastage entry or bill
    // item it belongs to (a layer's attribute "工程量"); 0 for null or a node of no project.
    static double GetParentAmount(ZjQdProjectLib::IWastNode* node);
};

} // namespace bill::toolkit
