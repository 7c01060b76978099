// The building quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

// Makes the shared quantity panel list building quantities by reporting kKindBuilding.
class CJzGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindBuilding; }
};
