// The first software-event listener of the activator: the host's commands for the dialogs.
#pragma once

#include "vendrel/services/ISoftwareListener.h"

class CGsBillProjectManager final : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    // True for the estimate-to-bill queries, the Ostrel edition's included.
    bool IsSupported(const CString& query, void* data) override;
};
