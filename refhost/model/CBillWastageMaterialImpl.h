// What a CBillWastageMaterial holds: its material node.
#pragma once

#include "model/WastageMaterials.h"
#include "refhost/model/WastNodes.h"

struct CBillWastageMaterial::Impl {
    std::unique_ptr<refhost::model::CWastCore> node;
};
