// The Stilmo state chunk beyond the engine's records: the captured sound and the voice positions
// after the binding table (StilmoSoundBlocks.h).

#include "Stilmo.h"

#include "StilmoSoundBlocks.h"

#include <vector>

int Stilmo::getProgramSize()
{
    const int64_t bytes = signalPath.captureLength() * 4;
    return (int) (signalPath.numCaptureChannels() == 2 ? 2 * bytes + 18062 : bytes + 18057);
}

int Stilmo::withoutOldGenerationSound(int size, int numRecords) const noexcept
{
    // Records of the previous generation had no header; the captured sound of one or two channels
    // followed them (a flag, an index and the samples, each a block), and it is not loaded. Its
    // length is the capture's at the rate it was saved at, whatever the rate now.
    const int64_t records = (int64_t) numRecords * (int64_t) sizeof(StilmoOldProgram);
    const int64_t base = signalPath.hasLargeCapture() ? StilmoCapture::largeBase : StilmoCapture::standardBase;
    for (const int64_t length : { base, 2 * base, 4 * base })
        for (const int64_t channels : { 1, 2 })
            if ((int64_t) size == records + channels * (length * 4 + 5))
                return (int) records;
    return size;
}

void Stilmo::setStateInformation(const void* data, int size)
{
    ProgramEffect::setStateInformation(data, withoutOldGenerationSound(size, kNumPrograms));
}

void Stilmo::setCurrentProgramStateInformation(const void* data, int size)
{
    ProgramEffect::setCurrentProgramStateInformation(data, withoutOldGenerationSound(size, 1));
}

void Stilmo::appendEffectStateBlocks(myMemoryBlock& writer, StateScope)
{
    const juce::ScopedLock captureHold(captureLock);
    const int64_t length = signalPath.captureLength();
    // A held capture stays unwritten from the next block on, a release included, until the
    // samples are copied; a capture still recording is saved as silence (it is not loaded).
    controls.keepCaptureHeld.store(true, std::memory_order_relaxed);
    const bool settled = gate.waitForBlockEnd(kBlockWaitMs);
    const bool held = settled && signalPath.isHeldForSaving();
    const uint64_t writeIndex = held ? signalPath.writeIndexForSaving() : 0;

    std::vector<uint8_t> samples((size_t) length * 4, 0);
    for (int c = 0; c < signalPath.numCaptureChannels(); ++c)
    {
        if (held)
            signalPath.copySamples(c, samples.data(), true);
        stilmoSoundBlocks::appendChannel(writer, held, writeIndex, samples.data(), length);
    }
    controls.keepCaptureHeld.store(false, std::memory_order_relaxed);

    double positions[stilmoSoundBlocks::numPositions];
    signalPath.copyPositions(positions);
    stilmoSoundBlocks::appendPositions(writer, positions);
}

void Stilmo::applyState(const ParsedState& parsed, StateScope scope)
{
    StilmoSavedSound sound;
    double positions[stilmoSoundBlocks::numPositions];
    const auto found = parsed.bindings != nullptr ? stilmoSoundBlocks::read(parsed.effectBlocks, sound, positions)
                                                  : stilmoSoundBlocks::Found::none;
    if (found == stilmoSoundBlocks::Found::malformed)
    {
        reportSoundNotKept();
        return;
    }

    // Until the host fixes the rate, a held sound brings its own capture length.
    const auto lengths = [this] {
        return rateFixed.load() ? StilmoSignalPath::SavedLength::current : StilmoSignalPath::SavedLength::anyRate;
    };
    bool soundLoads = false;
    if (found == stilmoSoundBlocks::Found::sound)
    {
        // A sound of a length this instance cannot take (another rate or capture) is left out and
        // the programs still load; any other fault refuses the whole chunk, before anything
        // changes.
        const auto verdict = [&] {
            const juce::ScopedLock captureHold(captureLock);
            return signalPath.check(sound, lengths());
        }();
        if (verdict != StilmoSoundCheck::accepted && verdict != StilmoSoundCheck::wrongLength)
        {
            reportSoundNotKept();
            return;
        }
        soundLoads = verdict == StilmoSoundCheck::accepted;
    }

    ProgramEffect::applyState(parsed, scope);

    // After the programs, so that the held sound resumes where it was.
    if (found != stilmoSoundBlocks::Found::sound)
        return;
    bool restored = false;
    if (soundLoads)
    {
        const juce::ScopedLock captureHold(captureLock);
        if (gate.close(kBlockWaitMs))
            restored = signalPath.restore(sound, controls, lengths()) == StilmoSoundCheck::accepted;
        gate.open();
        if (restored)
            soundAwaitsRate = sound.held && ! rateFixed.load();
        setValueContext(instanceContext());
    }
    if (restored)
    {
        setIndexedParameter(StilmoParam::hold, sound.held ? 1.0f : 0.0f);
        notifyHostOfParameterChange(StilmoParam::hold);
    }
    else
    {
        reportSoundNotKept();
    }
}

void Stilmo::reportSoundNotKept()
{
    updateHostDisplay(juce::AudioProcessorListener::ChangeDetails {}.withNonParameterStateChanged(true));
}
