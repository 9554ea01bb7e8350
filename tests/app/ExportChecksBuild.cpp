// The export checks of the fuzz targets, compiled into this test program as they are into the fuzz
// targets, so that both run the one implementation.
#include "fuzz/ExportChecks.cpp"
