// The reference host's conversion service: a context set by the host, the allocator, statistics.
#pragma once

#include "model/IGsToBillConvertService.h"

#include <functional>
#include <memory>

namespace refhost::model {

class CUnConvAllocator;

// The context follows what the host sets: the workbench sets the active bill editor's
// project; tests set it directly.
class CGsToBillConvertService : public IGsToBillConvertService,
                                private IConversionEngine,
                                private IComponentConverter,
                                private IQuantityStatistics {
public:
    CGsToBillConvertService();
    ~CGsToBillConvertService() override;

    // A null bill project clears the context. The projects are not owned. The unconverted
    // components are those saved with the bill project.
    void SetConvertContext(ZjQdProjectLib::IBillProject* billProject,
                           ZjQdProjectLib::IBillProject* linkedProject);
    // The same, with the linked project found by `linkedProject` when the context is first
    // asked for it (the host reads its copy of the estimate only then).
    void SetConvertContext(ZjQdProjectLib::IBillProject* billProject,
                           std::function<ZjQdProjectLib::IBillProject*()> linkedProject);

    IGsToBillConvertContext* GetConvertContext() override;
    IConversionEngine* GetConversionEngine() override { return this; }
    IQuantityStatistics* GetQuantityStatistics() override { return this; }

private:
    IComponentConverter* GetComponentConverter() override { return this; }
    IUnConvAllocator* GetUnConvAllocator() override;
    void CountQuantities(ZjQdProjectLib::IBillProject* estimate, int kind, int& total,
                         int& notEntered) override;

    class CContext;
    std::unique_ptr<CContext> m_context;
    std::unique_ptr<CUnConvAllocator> m_allocator;
};

} // namespace refhost::model
