/*
 * Keeps one Pacific888 reader, built on first use and shared.
 */
#include "hands/Pacific888Reader.h"

namespace potflow {

const CPacific888Reader& CPacific888Reader::Instance()
{
    static const CPacific888Reader kReader;
    return kReader;
}

} // namespace potflow
