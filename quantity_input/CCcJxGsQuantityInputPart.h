// The residue-clearing line-stringing (estimate and budget tabs) quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

class CCcJxGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindResidueLine; }
};
