// The menu action of feature value extraction; it forwards its run to the active bill editor.
#pragma once

#include "CGlobalActionBase.h"

class CExtractCharacterValueActionNormal : public CGlobalActionBase {
public:
    CExtractCharacterValueActionNormal();
    ~CExtractCharacterValueActionNormal() override;
};
