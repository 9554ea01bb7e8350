// The fuzz targets' checks, compiled into this test program as they are into the fuzz targets, so
// that both run the one implementation.
#include "fuzz/FuzzChecks.cpp"
#include "fuzz/HandFuzzChecks.cpp"
