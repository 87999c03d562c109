/*
 * Ties the Kaleida processor frame to its KaleidaSignalPath. Preparing and processing blocks go to
 * the signal path. A program change or a restored state turns the current program's stored
 * distances into a restart request. requestRestart stores both distances relaxed and then sets the
 * flag with release; takeBlockRequests clears the flag with an acquire exchange before reading
 * them. The block therefore sees the distances that were written before the flag. On save, each
 * pair stores a pending request's distance, else the voices' once a block has run, else none.
 */
#include "Kaleida.h"
#include "KaleidaComponent.h"

#include "editor/MyPanelEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
/** A stored distance as the signal path takes it: -1 (none) for a negative or non-finite one,
    else whole samples within the history. */
int64_t distanceFrom(float stored)
{
    // NaN, infinities and negative values all become -1; anything else is clamped to the largest
    // distance and truncated, so 1234.7 gives 1234.
    if (! std::isfinite(stored) || stored < 0.0f)
        return -1;
    return (int64_t) std::min(stored, (float) kKaleidaLargestDistance);
}
} // namespace

//==================================================================================================
// Construction

Kaleida::Kaleida(const DeliverableInfo& info)
    : ProcessorFrame(oneOrTwoInputBuses(info), info, kaleidaRecords()), signalPath(getAudioRandom())
{
    setDspObject(signalPath);
    // Until prepare supplies the conversion rate, values are interpreted at substituteRate.
    setValueContext({ substituteRate, KaleidaHistories::length });
    startEffect();
}

Kaleida::~Kaleida()
{
    stopBackgroundActivity();
}

//==================================================================================================
// Buses, rate and processing

bool Kaleida::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return isOneOrTwoInputLayout(layouts);
}

void Kaleida::prepareEffect(double hostRate, int)
{
    signalPath.prepare(hostRate, numInputChannels, numOutputChannels);
    // Cleared here, so a save between prepare and the first block stores no distances.
    playedSincePrepare.store(false, std::memory_order_relaxed);
    // Both the stored rate and the value context use the signal path's conversion rate, not the
    // host's.
    sampleRate = signalPath.conversionRate();
    setValueContext({ signalPath.conversionRate(), KaleidaHistories::length });
}

void Kaleida::takeBlockRequests() noexcept
{
    // The exchange clears the flag, so each request restarts the pairs in one block only.
    if (restartRequested.exchange(false, std::memory_order_acquire))
        signalPath.restartPairs(restartDistance[0].load(std::memory_order_relaxed),
                                restartDistance[1].load(std::memory_order_relaxed));
}

void Kaleida::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    allocateSurroundOut(buffer);
    runOnInputCopies(buffer, twoInputs, [this](const float* in0, const float* in1, float* const* slots, int n) {
        signalPath.process({ in0, in1, slots, n, bypassed });
    });
    // Set after every block; only its first store changes anything.
    playedSincePrepare.store(true, std::memory_order_relaxed);
}

juce::AudioProcessorEditor* Kaleida::createEditor()
{
    return MyPanelEditor<KaleidaComponent>::create(*this);
}

bool Kaleida::getPhaseParam(int channel, float* start, float* end, float* envelope) const
{
    const KaleidaPhase p = signalPath.phase(channel);
    if (start != nullptr)
        *start = p.start;
    if (end != nullptr)
        *end = p.end;
    if (envelope != nullptr)
        *envelope = p.envelope;
    // Each output is written only when its pointer is non-null.
    return p.mainSource;
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

juce::String Kaleida::getIndexedParameterTextFromValue(int index, float value, int maxLength)
{
    if (index == KaleidaParam::agitation)
        return " ";
    return MyEffect::getIndexedParameterTextFromValue(index, value, maxLength);
}

float Kaleida::convertKeyBoardValue(int index, int data, int reference)
{
    return kaleidaKeyboardValue(index, data, reference);
}

//==================================================================================================
// Programs and state

void Kaleida::setCurrentProgram(int index)
{
    // An out-of-range index changes nothing and requests no restart.
    if (index < 0 || index >= kNumPrograms)
        return;
    ProgramEffect::setCurrentProgram(index);
    requestRestart();
}

void Kaleida::applyState(const ParsedState& parsed, StateScope scope)
{
    ProgramEffect::applyState(parsed, scope);
    requestRestart();
}

void Kaleida::requestRestart()
{
    const auto& record = currentProgramRecord();
    const int64_t first = distanceFrom(record.distances[0]);
    // When pair 1 has no distance, no request is made and any pending one stays as it was.
    if (first < 0)
        return;
    restartDistance[0].store(first, std::memory_order_relaxed);
    restartDistance[1].store(distanceFrom(record.distances[1]), std::memory_order_relaxed);
    restartRequested.store(true, std::memory_order_release);
}

float Kaleida::distanceToStore(int pair) const noexcept
{
    // A pending restart has not reached the voices yet, so its distances take precedence over
    // theirs.
    if (restartRequested.load(std::memory_order_acquire))
        return (float) restartDistance[pair].load(std::memory_order_relaxed);
    if (! playedSincePrepare.load(std::memory_order_relaxed))
        return (float) kKaleidaNoDistance;
    return (float) signalPath.storedDistance(pair);
}

void Kaleida::getStateInformation(juce::MemoryBlock& dest)
{
    auto& record = currentProgramRecord();
    // The record is overwritten first so that the engine serialises the current distances.
    for (int pair = 0; pair < 2; ++pair)
        record.distances[pair] = distanceToStore(pair);
    ProgramEffect::getStateInformation(dest);
}

void Kaleida::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    auto& record = currentProgramRecord();
    // As in getStateInformation, the distances are refreshed before the engine writes the chunk.
    for (int pair = 0; pair < 2; ++pair)
        record.distances[pair] = distanceToStore(pair);
    ProgramEffect::getCurrentProgramStateInformation(dest);
}
