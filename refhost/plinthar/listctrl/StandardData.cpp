// Out-of-line destructors and the default owner lookup of the row interfaces.
#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"

namespace plinthar::listctrl {

IStandardData::~IStandardData() = default;
IStandardDatas::~IStandardDatas() = default;

IStandardDatas* IStandardData::GetBelongDatas() {
    IStandardData* parent = GetParent();
    return parent ? parent->GetChildren() : nullptr;
}

} // namespace plinthar::listctrl
