// The residue-clearing installation quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

class CCcAzGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindResidueInstallation; }
};
