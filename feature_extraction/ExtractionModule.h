// Names the plug-in's own library to the toolkit, which reads the dialog templates from it.
#pragma once

// An address inside this library.
const void* ExtractionModuleAddress();
