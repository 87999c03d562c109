#include "MyEffect.h"

#include "MyArialFont.h"
#include "MyEditorTimerHook.h"
#include "MyValueFunctions.h"
#include "NormalisedValue.h"
#include "PluginManager.h"
#include "ZarqParameter.h"


namespace
{
constexpr int engineTimerMs = 50;
constexpr int agitatorWaitMs = 30;
constexpr int scratchFloats = 2048;
constexpr int maxSliceFrames = 1024;

// Hosts that render offline without saying so ("Adobe Audition", "iZotope RX7").
constexpr int hostAudition = 5;
constexpr int hostRX7 = 17;
constexpr int hostReaper = 22;
} // namespace

//==================================================================================================
MyThreadAgitator::MyThreadAgitator() : juce::Thread("Agitator Thread")
{
}

void MyThreadAgitator::run()
{
    while (! threadShouldExit())
    {
        if (auto* effect = owner.load())
            effect->threadCallback();
        wait(agitatorWaitMs);
    }
}

//==================================================================================================
MyEffect::MyEffect(const juce::AudioProcessor::BusesProperties& buses, const DeliverableInfo& info)
    : juce::AudioProcessor(buses), deliverable(info)
{
    pluginManager = PluginManager::acquireShared();

    MyArialFont::initFont();

    bypassed = false;
    startTimer(engineTimerMs);

    agitatorThread.owner = this;

    blockEvent = std::make_unique<juce::WaitableEvent>(true);
    blockEvent->signal();

    scratchSize = scratchFloats;
    scratchBuffer = std::make_unique<float[]>((size_t) scratchFloats);
    scratchBuffer2 = std::make_unique<float[]>((size_t) scratchFloats);

    pluginManager->addPlugin(this);

    undoIndex = -1;
    midiCollector.reset(sampleRate);

    hostBlockSize = 0;
    highlightOSC = false;
    wrapperGain = 1.0f;

    // Seeded per instance so that two instances never agitate in lockstep.
    random.setSeed((uint64_t) juce::Time::getHighResolutionTicks() ^ (uint64_t) (juce::pointer_sized_uint) this);

    attachEffect(*this);
}

MyEffect::~MyEffect()
{
    stopBackgroundActivity();

    syncControls.reset();
    highlightInfo.reset();
    midiBindings.reset();
    blockEvent.reset();

    MyArialFont::releaseFont();

    scratchBuffer.reset();
    scratchBuffer2.reset();

    undoList.clear();
    pluginManager->removePlugin(this);
    pluginManager = nullptr;
    PluginManager::releaseShared();
}

void MyEffect::stopBackgroundActivity()
{
    {
        // Waits for a timer callback running on another thread (a plug-in adapter's own message
        // thread): once this block is left, no callback body runs and none starts the thread again.
        const juce::ScopedLock lock(timerLock);
        if (backgroundStopped)
            return;
        backgroundStopped = true;

        // The timer first, so it cannot restart the thread we are about to stop.
        stopTimer();
    }
    agitatorThread.owner = nullptr;
    // Waited for, never killed: a thread killed by force aborts the host process, and a loaded
    // machine can keep this one from running for longer than any grace period. It sees the exit
    // request as soon as its current callback returns.
    agitatorThread.stopThread(-1);
    // No OSC request may reach the members the derived class is about to free.
    detachEffect();
}

//==================================================================================================
const juce::String MyEffect::getName() const
{
    return deliverable.name;
}

double MyEffect::getTailLengthSeconds() const
{
    return deliverable.tailSeconds;
}

void MyEffect::updateTrackProperties(const juce::AudioProcessor::TrackProperties& properties)
{
    trackName = properties.name;
}

bool MyEffect::isNonRealtime() const noexcept
{
    const int host = getHostType();
    if (host == hostAudition || host == hostRX7)
        return true;
    return juce::AudioProcessor::isNonRealtime();
}

//==================================================================================================
// Processing frame

void MyEffect::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // An offline render runs at its own speed: what the engine timer applies in real time is
    // applied here, at the start of the block it belongs to.
    const bool offline = isNonRealtime();

    ReadTimeInfo();

    if (offline)
    {
        // Even while another thread's pass runs (an LV2 learns that the render is offline only in
        // its first block, where the engine timer may be applying them as in real time).
        applyPendingHostWrites();
        applyBlockMidi(midi);
    }
    else
    {
        // Host writes that only feed the signal path sound from this block on; what else they do
        // and every other write wait for the engine timer, as do bound messages.
        applyHostWritesToSignalPath();
        queueBlockMidi(midi);
    }

    const double rate = getSampleRate() > 0.0 ? getSampleRate() : sampleRate;
    // Only this thread writes the accumulator.
    tickAccumulator.store(tickAccumulator.load() + (double) (float) buffer.getNumSamples() * 60.0 / rate);
    if (buffer.getNumSamples() == 0)
        emptyBlockSinceTick = true;
    blockSinceTick = true;

    if (offline)
        threadCallback();
}

void MyEffect::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    bypassed = true;
    processBlock(buffer, midi);
    bypassed = false;
}

void MyEffect::setBlockSize(int hostBlockLength)
{
    const int n = std::min(hostBlockLength, maxSliceFrames);
    // Under "Reaper" the value never changes after construction.
    if (n != hostBlockSize && getHostType() != hostReaper)
        hostBlockSize = std::max(0, n);
}

void MyEffect::setWrapperGain(float normalised)
{
    wrapperGain = FloatToGain24(sanitiseNormalised(normalised), nullptr);
}

void MyEffect::updateLatency(int b, float f, int e)
{
    const int h = hostBlockSize;
    int latency;
    if (h > b)
        latency = h;
    else
        latency = b - (((1.0 - (double) f) * (double) b >= (double) h) ? h : 0);

    setLatencySamples(0);
    setLatencySamples(latency + e);
}

//==================================================================================================
// Tick clock

double MyEffect::TickCount()
{
    const double wall = (double) juce::Time::getMillisecondCounter() * 60.0 / 1000.0;

    // Called from the agitator, message and (offline) audio threads: one caller at a time sees
    // and updates the clock.
    const juce::SpinLock::ScopedLockType lock(tickLock);

    // The audio thread counts a block's samples and raises its flags without waiting for us, so
    // a flag may arrive after its samples were already taken: only a block that really carried
    // no samples leaves the audio clock.
    blockSinceTick = false;
    const bool emptyBlock = emptyBlockSinceTick.exchange(false);
    const double accumulated = tickAccumulator.load();
    const bool audioAdvanced = accumulated != lastTickAccumulator;
    lastTickAccumulator = accumulated;

    if (audioAdvanced)
    {
        if (! tickClockIsAudio)
        {
            lastInterpolationTick = lastAgitationTick = (int64_t) accumulated;
            tickClockIsAudio = true;
        }
        return accumulated;
    }

    if (tickClockIsAudio && emptyBlock)
    {
        // Blocks arrive but carry no samples: follow the wall clock again.
        lastInterpolationTick = lastAgitationTick = (int64_t) wall;
        tickClockIsAudio = false;
    }
    // Without blocks the audio clock stands still.
    return tickClockIsAudio ? accumulated : wall;
}

//==================================================================================================
// Background activity

void MyEffect::threadCallback()
{
    interpolTask();

    if (agitationOn && interpolationPosition >= 1.0f)
    {
        bool anyAmplitude = false;
        for (float a : agitationAmplitudes)
            anyAmplitude = anyAmplitude || a > 0.0f;
        if (anyAmplitude)
            DoAgitation();
    }
}

void MyEffect::timerCallback()
{
    const juce::ScopedLock lock(timerLock);
    stopTimer();

    if (backgroundStopped)
        return;

    // Not before the effect is complete (see startProcess).
    if (! constructionDone)
    {
        startTimer(engineTimerMs);
        return;
    }

    if (! agitatorThread.isThreadRunning())
        agitatorThread.startThread(juce::Thread::Priority::normal); // priority 5 of 10

    processMidiMessages();
    applyPendingSyncUpdate();
    // In an offline render the blocks apply them (see processBlock).
    if (! isNonRealtime())
        applyPendingHostWrites();
    sendDeferredNotifications();

    if (editorNeedsUpdate.exchange(false))
        sendChangeMessage();

    if (auto* hook = dynamic_cast<MyEditorTimerHook*>(getActiveEditor()))
        hook->timerCallback();

    startTimer(engineTimerMs);
}

//==================================================================================================
// Parameters

int MyEffect::getMyNumParameters()
{
    return getParameters().size();
}

void MyEffect::setCurrentParameter(int index)
{
    currentParameter = index;
    if (midiBindings != nullptr && index >= 0 && index < getMyNumParameters())
    {
        const auto& b = midiBindings[(size_t) index];
        if (b.type != 0)
        {
            currentControlMessage.type = b.type;
            currentControlMessage.channel = b.channel;
            currentControlMessage.controller = b.controller;
        }
    }
}

void MyEffect::notifyHostOfParameterChange(int index)
{
    const auto& params = getParameters();
    if (index < 0 || index >= params.size())
        return;

    // Host adapters keep their own copy of each value and learn of changes only through the
    // parameter listeners. What a host write changes besides the written parameter is sent
    // again by the engine timer, from the message thread: adapters ignore what is sent while
    // they apply a host change (a host write reaches the effect inside ZarqParameter::setValue
    // only on the message thread), and some keep what is sent from another thread from the
    // host's copy.
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    if (hostWriteDepth.load() > 0)
    {
        if (index < maxDeferredNotifications)
            deferredNotifications[index / 64].fetch_or(uint64_t { 1 } << (index % 64));
        else
            jassertfalse; // more parameters than deferredNotifications has bits

        if (onMessageThread)
            return;
    }
    // Adapters that report changes from within a block (LV2) take it now.
    params[index]->sendValueChangedMessageToListeners(params[index]->getValue());
}

void MyEffect::sendDeferredNotifications()
{
    const auto& params = getParameters();
    for (int word = 0; word < maxDeferredNotifications / 64; ++word)
    {
        auto bits = deferredNotifications[word].exchange(0);
        for (int bit = 0; bits != 0; ++bit, bits >>= 1)
            if ((bits & 1) != 0 && word * 64 + bit < params.size())
            {
                auto* param = params[word * 64 + bit];
                const float value = param->getValue();
                // JUCE's VST3 adapter passes this on as an edit, which the host writes back; LV2
                // hosts take it as the plug-in's output only.
                if (auto* zarq = dynamic_cast<ZarqParameter*>(param); zarq != nullptr && wrapperType != wrapperType_LV2)
                    zarq->noteToldHost(value);
                param->sendValueChangedMessageToListeners(value);
            }
    }
}

void MyEffect::applyHostWrite(int index, float value)
{
    // The format adapter ignores what we send while it applies a host change, so the derived
    // values this write changes are reported once it has returned.
    ++hostWriteDepth;
    setIndexedParameter(index, value);
    --hostWriteDepth;
}

void MyEffect::noteHostWriteStored(int index) noexcept
{
    hostWritesStored = true;
    if (parameterTable != nullptr && parameterTable->storesForSignalPathOnly(index)
        && index < maxDeferredNotifications)
        signalWritesWaiting[index / 64].fetch_or(uint64_t { 1 } << (index % 64));
}

void MyEffect::applyHostWritesToSignalPath() noexcept
{
    const auto& params = getParameters();
    for (int word = 0; word < maxDeferredNotifications / 64; ++word)
    {
        // Most blocks find nothing waiting: a plain load spares them the read-modify-write.
        if (signalWritesWaiting[word].load(std::memory_order_relaxed) == 0)
            continue;
        auto bits = signalWritesWaiting[word].exchange(0);
        while (bits != 0)
        {
            const int index = word * 64 + __builtin_ctzll(bits);
            bits &= bits - 1;
            float value = 0.0f;
            if (auto* zarq = dynamic_cast<ZarqParameter*>(params[index]))
                if (zarq->takeWriteForSignalPath(value))
                    applySignalWrite(index, value);
        }
    }
}

void MyEffect::applyStoredHostWrite(int index, float value, bool signalPathHasIt)
{
    if (! signalPathHasIt)
    {
        setIndexedParameter(index, value);
        return;
    }
    signalRepeatThread = juce::Thread::getCurrentThreadId();
    setIndexedParameter(index, value);
    signalRepeatThread = nullptr;
}

void MyEffect::reportChangeToHost(int index)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        notifyHostOfParameterChange(index);
        return;
    }
    reportChangeToHostLater(index);
}

void MyEffect::reportChangeToHostLater(int index) noexcept
{
    if (index >= 0 && index < maxDeferredNotifications)
        deferredNotifications[index / 64].fetch_or(uint64_t { 1 } << (index % 64));
}

void MyEffect::applyPendingHostWrites()
{
    // One applier at a time, so no value is applied twice or halfway through another thread's
    // pass. A pass clears the flag before its walk: the lock is taken even when the flag is clear,
    // so that a pass still applying earlier writes is waited for. Waiting is bounded by the other
    // pass; an offline block must not start without them.
    const juce::ScopedLock lock(hostWriteLock);
    if (hostWritesStored.load())
        applyPendingHostWritesLocked();
}

void MyEffect::applyPendingHostWritesLocked()
{
    // Cleared before the walk: a write stored meanwhile sets it again and is met by the next pass.
    hostWritesStored = false;
    ++hostWriteDepth;
    for (auto* p : getParameters())
        if (auto* zarq = dynamic_cast<ZarqParameter*>(p))
            zarq->applyPendingWrite();
    --hostWriteDepth;
}

void MyEffect::setParameterNotifyingHost(int index, float value)
{
    if (index < 0 || index >= getMyNumParameters())
        return;
    setCurrentParameter(index);
    setIndexedParameter(index, sanitiseNormalised(value));
    notifyHostOfParameterChange(index);
}

juce::String MyEffect::getCurrentParameterName()
{
    if (currentParameter < 0)
        return {};
    return getIndexedParameterName(currentParameter);
}

bool MyEffect::isParameterChanged(int index)
{
    if (index < 0 || index >= (int) parameterChanged.size())
        return false;
    const bool changed = parameterChanged[(size_t) index] != 0;
    parameterChanged[(size_t) index] = 0;
    return changed;
}

void MyEffect::initAllParameterChanged(bool changed)
{
    for (auto& flag : parameterChanged)
        flag = changed ? 1 : 0;
}

bool MyEffect::isAgitationControlsChanged()
{
    const bool changed = agitationControlsChanged;
    agitationControlsChanged = false;
    return changed;
}

void MyEffect::NonInterpolateParameter(int index, bool excluded)
{
    const int count = getMyNumParameters();
    if (index < 0 || index >= count)
        return;

    if (parameterChanged.empty())
        parameterChanged.assign((size_t) count, 1);
    parameterChanged[(size_t) index] = 1;

    if (isSettingAllParameters())
        return;

    if (nonInterpolated.empty())
    {
        nonInterpolated.assign((size_t) count, 0);
        InitNonInterpolatedParameters();
    }

    if (interpolationPosition < 1.0f)
    {
        nonInterpolated[(size_t) index] = excluded ? 1 : 0;
        nonInterpolatedSet = true;
    }
}

void MyEffect::InitNonInterpolatedParameters()
{
    std::fill(nonInterpolated.begin(), nonInterpolated.end(), (uint8_t) 0);
    nonInterpolatedSet = false;
}

bool MyEffect::getParameterVisibility(int index)
{
    const auto name = getIndexedParameterName(index).trim();
    for (auto* hidden : { "Preset", "Super Slider", "SuperSlider", "InterSpeed", "LoadSpeed", "Load Speed" })
        if (name.equalsIgnoreCase(hidden))
            return false;
    return ! name.containsIgnoreCase("Agit");
}

void MyEffect::resetStateInformation()
{
    const int count = getMyNumParameters();
    for (int i = 0; i < count; ++i)
        setIndexedParameter(i, getIndexedDefaultValue(i));
    initPreset();
    for (int i = 0; i < count; ++i)
        notifyHostOfParameterChange(i);
}

//==================================================================================================
// Gestures, undo and redo

void MyEffect::beginParameterChangeGesture(int index)
{
    const auto& params = getParameters();
    if (index < 0 || index >= params.size())
        return;

    params[index]->beginChangeGesture();

    if (isPreset(index) || isSuperSlider(index))
    {
        undoList.clear();
        undoIndex = -1;
        return;
    }
    if (noUndoRedo(index))
        return;

    if (undoIndex + 1 < undoList.size())
        undoList.removeRange(undoIndex + 1, undoList.size() - (undoIndex + 1));

    undoList.add({ index, params[index]->getValue(), true });
    ++undoIndex;
}

void MyEffect::endParameterChangeGesture(int index)
{
    const auto& params = getParameters();
    if (index < 0 || index >= params.size())
        return;

    params[index]->endChangeGesture();

    if (isPreset(index) || isSuperSlider(index) || noUndoRedo(index))
        return;

    undoList.add({ index, params[index]->getValue(), false });
    ++undoIndex;
}

bool MyEffect::canUndo() const noexcept
{
    return undoIndex >= 0 && ! undoList.isEmpty();
}

bool MyEffect::canRedo() const noexcept
{
    return ! undoList.isEmpty() && undoIndex < undoList.size() - 1;
}

void MyEffect::applyUndoRecord(const UndoRecord& r)
{
    auto* param = getParameters()[r.index];
    if (param == nullptr)
        return;
    param->beginChangeGesture();
    setCurrentParameter(r.index);
    setIndexedParameter(r.index, sanitiseNormalised(r.value));
    notifyHostOfParameterChange(r.index);
    param->endChangeGesture();
}

bool MyEffect::undo()
{
    if (undoIndex < 0 || undoIndex >= undoList.size())
        return false;

    if (! undoList.getReference(undoIndex).isBegin)
    {
        int i = undoIndex - 1;
        while (i >= 0 && ! undoList.getReference(i).isBegin)
            --i;
        if (i < 0)
        {
            undoIndex = -1;
            return false;
        }
        undoIndex = i;
    }

    applyUndoRecord(undoList.getReference(undoIndex));
    --undoIndex;

    // Gestures that never ended leave runs of begin records; they are undone together.
    while (undoIndex >= 0 && undoList.getReference(undoIndex).isBegin)
    {
        applyUndoRecord(undoList.getReference(undoIndex));
        --undoIndex;
    }
    return true;
}

bool MyEffect::redo()
{
    int i = undoIndex + 1;
    while (i < undoList.size() && undoList.getReference(i).isBegin)
        ++i;

    if (i >= undoList.size())
    {
        undoIndex = undoList.size() - 1;
        return false;
    }

    applyUndoRecord(undoList.getReference(i));
    undoIndex = i;

    while (undoIndex + 1 < undoList.size() && ! undoList.getReference(undoIndex + 1).isBegin)
    {
        ++undoIndex;
        applyUndoRecord(undoList.getReference(undoIndex));
    }
    return true;
}
