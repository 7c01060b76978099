// The residue-clearing building quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

class CCcJzGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindResidueBuilding; }
};
