// The installation quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

// Supplies kKindInstallation as the discipline; all other behaviour comes from
// CGsQuantityInputPart.
class CAzGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindInstallation; }
};
