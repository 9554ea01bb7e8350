// The picture fuzz target's checks, compiled into this test program as they are into the fuzz
// target, so that both run the one implementation.
#include "fuzz/FuzzPictureChecks.cpp"
