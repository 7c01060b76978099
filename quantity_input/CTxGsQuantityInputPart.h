// The telecom (the line discipline's nodes) quantity panel.
#pragma once

#include "CGsQuantityInputPart.h"
#include "SharedKeys.h"

class CTxGsQuantityInputPart final : public CGsQuantityInputPart {
public:
    int GetDisciplineKind() override { return kKindLine; }
};
