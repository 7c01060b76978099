// The second software-event listener: keeps each bill project's estimate project open.
#pragma once

#include "vendrel/services/ISoftwareListener.h"

class CProjectListener final : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    // True for the estimate-to-bill query only (not the Ostrel edition's).
    bool IsSupported(const CString& query, void* data) override;
};
