// The Belvox processor's interpolation step. The records, factory values, recall, random
// presets, interpolation, super-slider morph and program change are the engine's, from
// belvoxRecords().

#include "Belvox.h"

void Belvox::interpolTask()
{
    MyEffect::interpolTask();
    ComputeFreq();
}
