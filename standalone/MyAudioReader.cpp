/*
 * Plays a sound file through a ring buffer that a reader thread fills, woken through a semaphore.
 * Each frame carries its file time in one extra channel. processBlock() takes the frames on the
 * audio side, applies a linear fade when a requested state change lands, and reports the time of
 * the block's first frame. Message-thread calls write requestedState, the loop bounds, speed or a
 * refill position, then wake the thread. Their waiting forms poll until the state or refillsServed
 * catches up, and withdraw their request on timeout. All shared state is atomic.
 */
#include "MyAudioReader.h"

#include "LinearRamp.h"
#include "SoundFileLength.h"

#include <cmath>

namespace
{
/** A number as text: whole values without decimals (44100, 90), others with their decimals. */
juce::String numberText(double value)
{
    // Whole values below 1e15 convert exactly to int64, so 44100.0 prints "44100" and 44100.5
    // keeps its decimals.
    if (value == std::floor(value) && std::abs(value) < 1.0e15)
        return juce::String((juce::int64) value);
    return juce::String(value);
}
} // namespace

MyAudioReader::MyAudioReader(const juce::File& file, bool acceptsMultichannel, int quality)
    : juce::Thread("theThread"), acceptsMultichannelFiles(acceptsMultichannel)
{
    // The semaphore starts at zero, so the thread sleeps until the first wake().
    sem_init(&wakeUp, 0, 0);
    if (formatManager.getNumKnownFormats() == 0)
        formatManager.registerBasicFormats();

    // A file cut short plays what it holds, not the silence its header promises beyond that.
    auto opened = SoundFileLength::createReader(formatManager, file);
    // A file that cannot be opened, or has no frames, no rate or more than 64 channels, leaves
    // fileReader null; processBlock() then only outputs silence.
    if (opened == nullptr || opened->lengthInSamples <= 0 || opened->sampleRate <= 0.0 || opened->numChannels < 1
        || opened->numChannels > 64)
        return;

    fileSampleRate = opened->sampleRate;
    fileLength = opened->lengthInSamples;
    fileDuration = (double) fileLength / fileSampleRate;
    // A mono file still gets two ring channels: numChannels is never below 2.
    numChannels = juce::jmax(2, (int) opened->numChannels);

    ring = std::make_unique<MyRingBuffers>((unsigned int) ringFrames, true);
    ring->SetNumChannels((unsigned int) numChannels);
    timeOut.assign(chunkFrames, 0.0f);
    timeIn.assign(chunkFrames, 0.0f);
    resampled.setSize(numChannels, chunkFrames);
    resampled.clear();
    sinc = std::make_unique<SincTable>(SincTable::tapsFor(numChannels, quality));
    readBuffer.setSize(numChannels, 9216);
    readBuffer.clear();

    loopStart = 0;
    loopEnd = fileLength;
    requestedLoopStart = 0;
    requestedLoopEnd = fileLength;
    refillPosition = 0;
    ++refillsAsked; // the thread primes the FIFO at once
    // Assigned last: processBlock() treats a non-null fileReader as ready, so the ring and buffers
    // must already exist.
    fileReader = std::move(opened);
    startThread();
}

MyAudioReader::~MyAudioReader()
{
    // The thread ends between chunks; it is waited for, never killed.
    signalThreadShouldExit();
    // The post lets a thread blocked on the semaphore see the exit request; the semaphore is
    // destroyed only after the thread has ended.
    wake();
    waitForThreadToExit(-1);
    sem_destroy(&wakeUp);
}

void MyAudioReader::wake() noexcept
{
    // A post only happens when no wake is pending, so the wakes from many blocks do not pile up
    // counts; the thread wakes once per burst.
    int pending = 0;
    if (sem_getvalue(&wakeUp, &pending) == 0 && pending < 1)
        sem_post(&wakeUp);
}

//==================================================================================================
// Audio side

float MyAudioReader::processBlock(juce::AudioBuffer<float>& buffer) noexcept
{
    if (fileReader == nullptr)
    {
        buffer.clear();
        return 0.0f;
    }
    // Offline, the reader's work runs on this calling thread before the block is taken from the
    // ring.
    if (nonRealTime.load())
        runNonRealTime();

    const int n = buffer.getNumSamples();
    // For example, an 8-channel file on a player that does not accept multichannel files handles 2
    // channels, and every further output channel is cleared.
    const int handled = juce::jmin(buffer.getNumChannels(), acceptsMultichannelFiles ? numChannels : 2);
    for (int c = handled; c < buffer.getNumChannels(); ++c)
        buffer.clear(c, 0, n);
    auto clearHandled = [&] {
        for (int c = 0; c < handled; ++c)
            buffer.clear(c, 0, n);
    };

    const int request = requestedState.load();
    const bool fadeOut = request == stopped || request == paused;
    const int current = state.load();
    // Stopped or paused with no play request: silence, and the reported time stays where it was.
    if ((current == stopped || current == paused) && request != playing)
    {
        clearHandled();
        return currentTime.load();
    }

    // This flag stays true only while this block takes frames from the ring; every path below
    // clears it.
    audioTakingFrames = true;
    if (isRefillPending())
    {
        // The FIFO is being emptied and refilled: a silent block, the state waits.
        audioTakingFrames = false;
        clearHandled();
        return currentTime.load();
    }
    // With too few frames for the whole block, the block is silent and counted as an underrun. A
    // pending state request is still applied below, its fade running over the silence.
    if (ring->AvailForGet() < (unsigned int) n)
    {
        audioTakingFrames = false;
        ++underruns;
        clearHandled();
    }
    else
    {
        float firstTime = 0.0f;
        // Frames are taken in pieces no longer than timeOut, which holds chunkFrames time values.
        // A 1000-frame block with 512-frame chunks takes 512 and then 488 frames.
        for (int offset = 0; offset < n; offset += chunkFrames)
        {
            const int piece = juce::jmin(chunkFrames, n - offset);
            float* pointers[MyRingBuffers::maxChannels + 1] = {};
            for (int c = 0; c < handled; ++c)
                pointers[c] = buffer.getWritePointer(c, offset);
            // The time channel sits at index numChannels, right after the audio channels; channels
            // not handled keep null pointers.
            pointers[numChannels] = timeOut.data();
            ring->Get(pointers, (unsigned int) piece, false);
            if (offset == 0)
                firstTime = timeOut[0];
        }
        audioTakingFrames = false;
        // A first-frame time of -1 marks the end of playback. The time is pinned to the loop end,
        // and a stop is requested, which the next block applies with a fade.
        if (firstTime == -1.0f)
        {
            currentTime = (float) ((double) loopEnd.load() / fileSampleRate);
            requestedState = stopped;
        }
        else
            currentTime = firstTime;
        // A request that came in after this block's fade-out started is kept for the next block.
    }

    auto* const* channels = buffer.getArrayOfWritePointers();
    if (fadeOut)
    {
        // The fade-out spans the whole block before the state changes. The compare-exchange clears
        // the request only if it still equals the one applied, so a newer request made during this
        // block survives.
        applyRamp(channels, handled, n, false);
        state = request;
        int expected = request;
        requestedState.compare_exchange_strong(expected, none);
        if (request == stopped)
        {
            // The stop rewinds to frame 0 and asks the thread to refill from there.
            refillPosition = 0; // a stop always rewinds
            ++refillsAsked;
            wake();
        }
    }
    else if (request == playing)
    {
        applyRamp(channels, handled, n, true);
        state = playing;
        int expected = playing;
        requestedState.compare_exchange_strong(expected, none);
    }

    // The thread is woken only once more than reserveFrames of space is free in the ring.
    if (ring->AvailForPut() > (unsigned int) reserveFrames)
        wake();
    return currentTime.load();
}

//==================================================================================================
// Requests (message thread)

bool MyAudioReader::waitFor(const std::function<bool()>& done) const
{
    // Polls every millisecond until done() holds or waitTimeoutMs has passed, testing done() once
    // more at the deadline.
    const double deadline = juce::Time::getMillisecondCounterHiRes() + waitTimeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return done();
        juce::Thread::sleep(1);
    }
    return true;
}

void MyAudioReader::withdraw(int request) noexcept
{
    int expected = request;
    // Clears the request only if it is still the one this caller made.
    requestedState.compare_exchange_strong(expected, none);
}

bool MyAudioReader::stopPlay(bool wait)
{
    if (! isValid())
        return false;
    // When applyAtOnce() holds, the state is set here directly, with no fade.
    if (applyAtOnce())
    {
        requestedState = none;
        state = stopped;
        return requestInitBuffer(false, 0);
    }
    requestedState = stopped;
    // Without waiting, or offline, the call returns at once, and the next processBlock() applies
    // the request.
    if (! wait || nonRealTime.load())
        return true;
    if (waitFor([this] { return isStoppedOrPaused(); }))
        return true;
    withdraw(stopped);
    return false;
}

bool MyAudioReader::pausePlay(bool wait)
{
    if (! isValid())
        return false;
    if (applyAtOnce())
    {
        requestedState = none;
        if (state.load() == playing)
            state = paused;
        return true;
    }
    requestedState = paused;
    if (! wait || nonRealTime.load())
        return true;
    if (waitFor([this] { return isStoppedOrPaused(); }))
        return true;
    withdraw(paused);
    return false;
}

bool MyAudioReader::startPlay(bool wait)
{
    if (! isValid())
        return false;
    if (applyAtOnce())
    {
        requestedState = none;
        state = playing;
        return true;
    }
    requestedState = playing;
    if (! wait || nonRealTime.load())
        return true;
    if (waitFor([this] { return state.load() == playing; }))
        return true;
    withdraw(playing);
    return false;
}

bool MyAudioReader::requestInitBuffer(bool wait, juce::int64 position)
{
    if (! isValid())
        return false;
    refillPosition = position;
    const auto mine = ++refillsAsked;
    wake();
    if (! wait || nonRealTime.load())
        return true;
    // Comparing the signed difference of the counters keeps the test correct across wraparound.
    // With mine 5 and served 4 the difference is -1, so the wait goes on.
    return waitFor([this, mine] { return (std::int32_t) (refillsServed.load() - mine) >= 0; });
}

bool MyAudioReader::setTimePosition(float seconds)
{
    if (! isValid())
        return false;
    const bool wasPlaying = state.load() == playing;
    // Pausing first keeps the audio side from taking frames while the ring is emptied and
    // refilled.
    if (! pausePlay(true))
        return false;
    const auto position = juce::jlimit((juce::int64) 0, fileLength, (juce::int64) ((double) seconds * fileSampleRate));
    if (! wasPlaying)
    {
        requestInitBuffer(false, position);
        currentTime = seconds;
        return true;
    }
    if (! requestInitBuffer(true, position))
        return false;
    currentTime = seconds;
    return startPlay(true);
}

void MyAudioReader::setLoop(double beginSeconds, double endSeconds)
{
    if (! isValid())
        return;
    // Begin lies in [0, length - 1] and end in [begin + 1, length], so a loop holds at least one
    // frame. For a 1000-frame file, a begin past the end becomes 999 and the end becomes 1000.
    const auto begin = juce::jlimit((juce::int64) 0, fileLength - 1, (juce::int64) (beginSeconds * fileSampleRate));
    const auto end = juce::jlimit(begin + 1, fileLength, (juce::int64) (endSeconds * fileSampleRate));
    requestedLoopStart = begin;
    requestedLoopEnd = end;
    loopChangeRequested = true;
    // A stopped reader refills from the start, so the new bounds shape the ring's content.
    if (state.load() == stopped)
        requestInitBuffer(false, 0);
    wake();
}

void MyAudioReader::setLoop(bool on)
{
    loop = on;
    const int s = state.load();
    // A paused reader refills from its current time and a stopped one from its pending position,
    // so the new loop setting holds from where play resumes.
    if (s == paused)
        requestInitBuffer(false, (juce::int64) ((double) currentTime.load() * fileSampleRate));
    else if (s == stopped)
        requestInitBuffer(false, refillPosition.load());
}

void MyAudioReader::setSrMode(double ratio)
{
    srRatio = ratio;
    // A ratio of exactly 1.0 turns resampling off.
    resampling = ratio != 1.0;
    speedChanged = true;
    wake();
}

void MyAudioReader::setVariableSpeed(double newSpeed)
{
    speed = newSpeed;
    speedChanged = true;
    wake();
}

void MyAudioReader::setPlayMode(int mode)
{
    // Only mode 2 keeps a variable speed; any other mode resets the speed to 1.
    playMode = mode == 2 ? 2 : 0;
    if (mode != 2 && speed.load() != 1.0)
        setVariableSpeed(1.0);
}

bool MyAudioReader::setNonRealTime(bool on)
{
    nonRealTime = on;
    wake();
    if (! on || ! isThreadRunning())
        return true;
    // Waits until the thread rests, so that the offline work in processBlock() runs alone.
    return waitFor([this] { return threadResting.load(); });
}

juce::String MyAudioReader::getFileInfos() const
{
    if (fileReader == nullptr)
        return {};
    juce::String text;
    text << "type : " << fileReader->getFormatName() << "\n";
    text << "sample rate : " << numberText(fileSampleRate) << " Hz\n";
    // This reads the file's own channel count rather than numChannels, which is at least 2, so a
    // mono file reports 1 channel.
    const int channels = (int) fileReader->numChannels;
    text << channels << (channels == 1 ? " channel" : " channels") << "\n";
    text << (int) fileReader->bitsPerSample << " bits" << (fileReader->usesFloatingPointData ? " (float)" : " (integer)")
         << " \n";
    text << juce::String(fileLength) << " samples\n";
    if (fileDuration >= 60.0)
    {
        // For example, 125.5 seconds reads "2 mn 5.5 s (125.5 s)".
        const int minutes = (int) (fileDuration / 60.0);
        text << minutes << " mn " << numberText(fileDuration - minutes * 60.0) << " s (" << numberText(fileDuration)
             << " s)\n";
    }
    else
        text << numberText(fileDuration) << " seconds\n";
    return text;
}
