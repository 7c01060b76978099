// The conversion service of the plug-in's activator, its context and its allocator.
#pragma once

class IGsToBillConvertContext;
class IUnConvAllocator;

// Null when the activator, the service or the context is missing. The objects belong to the
// host and stay valid while the activator holds the service.
IGsToBillConvertContext* GetActiveConvertContext();
// Null when any link of service, engine, converter and allocator is missing.
IUnConvAllocator* GetActiveUnConvAllocator();
