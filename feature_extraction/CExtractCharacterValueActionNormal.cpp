// The extraction action.
#include "CExtractCharacterValueActionNormal.h"

CExtractCharacterValueActionNormal::CExtractCharacterValueActionNormal() = default;
CExtractCharacterValueActionNormal::~CExtractCharacterValueActionNormal() = default;
