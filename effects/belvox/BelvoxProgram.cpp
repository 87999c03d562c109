/*
 * Builds a new Belvox program from factory row 0 with default cells and tempo-sync records, and
 * swaps its byte order through the shared record layout.
 */
#include "BelvoxProgram.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxParameters.h"
#include "BelvoxRecordLayouts.h"

#include <cstring>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
constexpr const char* defaultName = "Init Belvox";
} // namespace

BelvoxProgram::BelvoxProgram()
{
    // Reserved fields and the presets start as zero bytes, so equal programs compare equal byte for byte.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));

    state = 1;
    const auto row = BelvoxFactoryPresets::readRow(0);
    low = row.low;
    high = row.high;
    center = (low + high) / 2.0f;
    width = high - low;
    distribution = row.distribution;
    random = row.random;
    sampleHoldRate = row.sampleHoldRate;
    resonance = row.resonance;
    type = 0.0f; // a new program is low-pass although row 0 is band-pass
    filterCount = row.filterCount;
    stereo = row.stereo;
    gain = row.gain;
    interSpeed = defaultInterSpeed;
    mix = 1.0f;

    // Cell k holds preset k, so cells 0..7 point at presets 0..7 and none is empty.
    for (int k = 0; k < numSuperStates; ++k)
        superConfig[k] = k;
    initBelvoxSyncControls(syncControls);

    // Copying at most nameSize - 1 bytes leaves the last byte zero from the memset, so the name
    // stays terminated.
    std::strncpy(name, defaultName, nameSize - 1);
}

void BelvoxProgram::SwapToBig()
{
    swapRecordToBig(belvoxProgramLayout(), this);
}

void BelvoxProgram::SwapToHost()
{
    swapRecordToHost(belvoxProgramLayout(), this);
}

void initBelvoxSyncControls(SyncControl* table)
{
    using namespace BelvoxParam;
    // Only records 0..count-1 are set; in a new program, records 36..63 keep the zero bytes of the
    // memset.
    for (int i = 0; i < count; ++i)
        initSyncControl(table[i]);
    for (int i : { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed })
        table[i].able = true;
}
