#include "Stilmo.h"
#include "StilmoComponent.h"

#include "StilmoFactoryPresets.h"
#include "StilmoMarkerFile.h"

#include "editor/MyPanelEditor.h"
#include "engine/BandEdges.h"
#include "engine/NormalisedValue.h"

#include <algorithm>

//==================================================================================================
// Construction

Stilmo::Stilmo(const DeliverableInfo& info)
    : ProcessorFrame(oneOrTwoInputBuses(info), info, stilmoRecords()),
      signalPath(getAudioRandom(), info.maxInputChannels == 1 ? 1 : 2, stilmoMarker::isPresent())
{
    setValueContext(instanceContext());
    setDspObject(controls);
    // The table's defaults are factory row 0; program 0 then sets every value through the setters.
    startEffect();
}

Stilmo::~Stilmo()
{
    stopBackgroundActivity();
}

void Stilmo::beforeStartProgram()
{
    if (! signalPath.hasLargeCapture())
        return;
    const auto row = StilmoFactoryPresets::readRow(0, instanceContext());
    for (int n = 0; n < kNumPrograms; ++n)
    {
        auto& program = getProgram(n);
        program.begin = row.begin;
        program.end = row.end;
        program.center = bandEdges::centreOf(row.begin, row.end);
        program.duration = bandEdges::widthOf(row.begin, row.end);
    }
}

ValueContext Stilmo::instanceContext() const noexcept
{
    return { (float) signalPath.rate(), signalPath.captureLength() };
}

//==================================================================================================
// Buses, rate and processing

bool Stilmo::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return isOneOrTwoInputLayout(layouts);
}

void Stilmo::prepareEffect(double hostRate, int)
{
    preparedLosingHeldSound = false;
    preparedRefusingRestoredSound = false;
    // No block may read the capture, and no loader or writer use it, meanwhile.
    const juce::ScopedLock captureHold(captureLock);
    if (gate.close(kBlockWaitMs))
    {
        const bool heldSound = signalPath.hold().isHeld();
        const int64_t lengthBefore = signalPath.captureLength();
        signalPath.prepare(hostRate);
        preparedLosingHeldSound = heldSound && signalPath.captureLength() != lengthBefore;
        // A sound a state brought before the rate was known, and that this rate cannot keep,
        // goes as a loader at this rate refuses it: the effect records.
        if (preparedLosingHeldSound && soundAwaitsRate.load())
        {
            const StilmoSavedSound recording;
            preparedRefusingRestoredSound = signalPath.restore(recording, controls) == StilmoSoundCheck::accepted;
        }
    }
    gate.open();
    soundAwaitsRate = false;
    rateFixed = true;

    sampleRate = signalPath.rate();
    setValueContext(instanceContext());
}

void Stilmo::prepareToPlay(double hostRate, int maximumBlockSize)
{
    bool restoredSoundRefused = false;
    bool heldSoundLost = false;
    {
        // The callback lock (recursive) keeps another prepare from rewriting the outcome first.
        const juce::ScopedLock lock(getCallbackLock());
        ProcessorFrame::prepareToPlay(hostRate, maximumBlockSize);
        restoredSoundRefused = preparedRefusingRestoredSound;
        heldSoundLost = preparedLosingHeldSound;
    }

    if (restoredSoundRefused)
    {
        setIndexedParameter(StilmoParam::hold, 0.0f);
        // Hosts prepare on whatever thread they like; adapters take a report from the message
        // thread.
        reportChangeToHost(StilmoParam::hold);
    }
    if (heldSoundLost)
        reportSoundNotKept();
}

void Stilmo::releaseResources()
{
    rateFixed = false;
}

void Stilmo::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    if (gate.enter())
    {
        allocateSurroundOut(buffer);
        const float mixTarget = bypassed ? 0.0f : controls.mix.load(std::memory_order_relaxed);
        const int outputs = numOutputChannels;
        runOnInputCopies(buffer, twoInputs, [&](const float* in0, const float* in1, float* const* slots, int n) {
            signalPath.process({ in0, in1, slots, n, outputs, mixTarget }, controls);
        });
    }
    else
        buffer.clear(); // a loader is replacing the capture
    gate.leave();
    reportTakenPhaseRequests();
}

void Stilmo::reportTakenPhaseRequests() noexcept
{
    // Reset phases and Random phases are momentary: once a block has taken the request, the
    // switch reads off again, and the host's copy must follow. Most blocks find nothing taken.
    const auto taken = [](std::atomic<bool>& flag) {
        return flag.load(std::memory_order_relaxed) && flag.exchange(false, std::memory_order_relaxed);
    };
    if (taken(controls.resetPhasesTaken))
        reportChangeToHostLater(StilmoParam::resetPhases);
    if (taken(controls.randomPhasesTaken))
        reportChangeToHostLater(StilmoParam::randomPhases);
}

juce::AudioProcessorEditor* Stilmo::createEditor()
{
    return MyPanelEditor<StilmoComponent>::create(*this);
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

void Stilmo::setTableParameter(int index, float v)
{
    using namespace StilmoParam;
    MyEffect::setIndexedParameter(index, v);
    switch (index)
    {
        // On asks the next block to move the voices; off withdraws a request no block has served.
        case resetPhases: controls.resetPhases.store(v > 0.5f, std::memory_order_relaxed); break;
        case randomPhases: controls.randomPhases.store(v > 0.5f, std::memory_order_relaxed); break;
        default: break;
    }
}

float Stilmo::getIndexedParameter(int index)
{
    if (index == StilmoParam::resetPhases)
        return controls.resetPhases.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
    if (index == StilmoParam::randomPhases)
        return controls.randomPhases.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
    return MyEffect::getIndexedParameter(index);
}

float Stilmo::getIndexedDefaultValue(int index)
{
    using namespace StilmoParam;
    if (index == begin || index == end || index == center || index == duration)
    {
        const auto r = StilmoFactoryPresets::readRow(0, instanceContext());
        switch (index)
        {
            case begin: return r.begin;
            case end: return r.end;
            case center: return bandEdges::centreOf(r.begin, r.end);
            default: return bandEdges::widthOf(r.begin, r.end);
        }
    }
    return MyEffect::getIndexedDefaultValue(index);
}

float Stilmo::convertKeyBoardValue(int index, int data, int reference)
{
    return stilmoKeyboardValue(index, data, reference);
}

void Stilmo::initPresetRecord(void* preset, int row)
{
    ProgramEffect::initPresetRecord(preset, row);
    // The times of a factory row are read for this instance's capture.
    auto* p = static_cast<StilmoPreset*>(preset);
    const auto r = StilmoFactoryPresets::readRow(row, instanceContext());
    p->sound[0] = r.begin;
    p->sound[1] = r.end;
}

//==================================================================================================
// The panel's queries

void Stilmo::getWave(float* points) const noexcept
{
    if (points == nullptr)
        return;
    if (gate.isClosed())
        std::fill(points, points + kNumWavePoints, 0.0f);
    else
        signalPath.waveform().read(points);
}

void Stilmo::getPhases(float* phases) const noexcept
{
    signalPath.readPhases(phases);
}

const float* Stilmo::getPhases() noexcept
{
    signalPath.readPhases(phaseArray);
    return phaseArray;
}

int Stilmo::getNumLoop() const noexcept
{
    return signalPath.loopCount();
}

bool Stilmo::getStilmoState() const noexcept
{
    return signalPath.isHeadingForHold();
}

int64_t Stilmo::getBufferSize() const noexcept
{
    return signalPath.captureLength();
}

void Stilmo::ResetPhase() noexcept
{
    controls.resetPhases.store(true, std::memory_order_relaxed);
}

void Stilmo::RandomPhase() noexcept
{
    controls.randomPhases.store(true, std::memory_order_relaxed);
}
