// The reader thread's side of MyAudioReader: requests applied between chunks, plain and
// interpolated play, and the windowed-sinc interpolator.
#include "LinearRamp.h"
#include "MyAudioReader.h"
#include "MyAudioWriter.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <thread>

//==================================================================================================
// Reader thread

void MyAudioReader::run()
{
    // Each pass either rests, when non-real-time mode or the test stall is on, or applies pending
    // requests and tops up the FIFO; it then waits up to 50 ms on wakeUp, so a post to the
    // semaphore starts the next pass early, and the loop ends only when the thread is told to
    // exit.
    while (! threadShouldExit())
    {
        // Cleared at the start of every pass and set again only when the pass rests, so it tells
        // whether the latest pass skipped filling.
        threadResting = false;
        if (nonRealTime.load() || stalledForTest.load())
            threadResting = true;
        else
        {
            serviceRequests();
            fillRing();
        }

        // sem_timedwait takes an absolute deadline on CLOCK_REALTIME, so the deadline is now plus
        // 50 ms with nanoseconds carried into seconds: 980,000,000 ns plus 50,000,000 gives
        // 1,030,000,000, which becomes one more second and 30,000,000 ns.
        timespec until {};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += 50 * 1000000L;
        if (until.tv_nsec >= 1000000000L)
        {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        // Only a signal interruption repeats the wait; a timeout or a post ends it.
        while (sem_timedwait(&wakeUp, &until) == -1 && errno == EINTR)
        {
        }
    }
}

void MyAudioReader::serviceRequests()
{
    // The exchange clears the flag before the copy, so a loop request that lands during the copy
    // sets it again and is applied on the next call.
    if (loopChangeRequested.exchange(false))
    {
        loopStart = requestedLoopStart.load();
        loopEnd = requestedLoopEnd.load();
    }
    // Counted requests: one that arrives during a refill is served by the next one.
    const auto asked = refillsAsked.load();
    // Several requests made before this runs give one refill at the latest refillPosition; storing
    // the count read before the refill, not one more, leaves a request counted during initBuffers
    // still pending.
    if (asked != refillsServed.load())
    {
        initBuffers(refillPosition.load());
        refillsServed = asked;
    }
}

void MyAudioReader::fillRing()
{
    // Fills chunk by chunk until no more than reserveFrames of room is left, so the FIFO stays
    // well stocked without the thread running all the time.
    while (ring->AvailForPut() > (unsigned int) reserveFrames && ! threadShouldExit())
    {
        // Checked per chunk so that a refill or loop change does not wait for the FIFO to fill up
        // first.
        if (loopChangeRequested.load() || isRefillPending())
            serviceRequests();
        const int mode = playMode.load();
        if (mode == 2 || resampling.load())
            variablePlay();
        else
        {
            normalPlay();
            resamplerPosition = (double) readPosition; // a switch to the interpolator continues here
        }
    }
}

void MyAudioReader::runNonRealTime()
{
    serviceRequests();
    fillRing();
}

bool MyAudioReader::isStoppedOrPaused() const noexcept
{
    const int s = state.load();
    return s == stopped || s == paused;
}

// Half the loop length, clamped to 1..1024: a 600-frame loop gives 300, a 5000-frame loop 1024,
// and an empty or reversed loop 1.
int MyAudioReader::chunkSize() const noexcept
{
    const juce::int64 loopLength = loopEnd.load() - loopStart.load();
    return (int) juce::jlimit((juce::int64) 1, (juce::int64) chunkFrames, loopLength / 2);
}

void MyAudioReader::initBuffers(juce::int64 position)
{
    // The audio side never takes frames while a refill is pending; wait out a block in flight.
    while (audioTakingFrames.load())
        std::this_thread::yield();
    ring->Reset(0, 0);

    // Out-of-range positions clamp to the file, and 0 then selects the loop start, or the loop end
    // for a backward step.
    position = juce::jlimit((juce::int64) 0, fileLength, position);
    // A refill starts with plain data, not with the fade-in that a loop jump would have queued.
    fadeInPending = false;
    if (playMode.load() == 2 || resampling.load())
    {
        // Refilled data starts afresh: at the asked-for step, from the end when it runs backwards.
        if (speedChanged.exchange(false))
            targetStep = speed.load() * srRatio.load();
        // No step ramp across a refill: the first refilled chunk already plays at the target step.
        currentStep = targetStep;
        resamplerPosition = position != 0 ? (double) position
                                          : (double) (currentStep >= 0.0 ? loopStart.load() : loopEnd.load());
        readPosition = (juce::int64) resamplerPosition;
    }
    else
    {
        readPosition = position != 0 ? position : loopStart.load();
        resamplerPosition = (double) readPosition;
    }
}

// Only grows, so a buffer sized for a fast step is kept afterwards; contents are not preserved.
void MyAudioReader::ensureReadBuffer(int frames)
{
    if (readBuffer.getNumSamples() < frames)
        readBuffer.setSize(numChannels, frames, false, true, false);
}

void MyAudioReader::readFile(juce::int64 start, int n)
{
    ensureReadBuffer(n);
    MyAudioWriter::readFromAudioReaderMulti(readBuffer, fileReader.get(), 0, n, start);
}

void MyAudioReader::putChunk(float* const* channels, int n)
{
    // The ring carries one channel more than the file: the per-frame file time sits at index
    // numChannels.
    float* pointers[MyRingBuffers::maxChannels + 1] = {};
    for (int c = 0; c < numChannels; ++c)
        pointers[c] = channels[c];
    pointers[numChannels] = timeIn.data();
    ring->Put(pointers, (unsigned int) n, false);
}

void MyAudioReader::putEndMarker()
{
    // normalPlay and variablePlay call this on every pass while the position stays at the end
    // without looping, each time for chunkSize() frames.
    ring->Put(0.0f, (unsigned int) chunkSize());
}

void MyAudioReader::normalPlay()
{
    const int chunk = chunkSize();
    const juce::int64 start = loopStart.load(), end = loopEnd.load();
    auto* const* data = readBuffer.getArrayOfWritePointers();

    // Frame times are file frame over file rate: frame 44100 at 44100 Hz gives 1.0 s.
    auto putFrom = [&](juce::int64 position, int n, int ramp) {
        readFile(position, n);
        for (int k = 0; k < n; ++k)
            timeIn[(size_t) k] = (float) ((double) (position + k) / fileSampleRate);
        if (ramp != 0)
            applyRamp(data, numChannels, n, ramp > 0);
        putChunk(data, n);
    };
    // Fades the chunk out, then either schedules a fade-in from the loop start or parks the
    // position at the end.
    auto rampOutAndJump = [&](juce::int64 position) {
        putFrom(position, chunk, -1);
        if (loop.load())
        {
            readPosition = start;
            fadeInPending = true;
        }
        else
            readPosition = end; // the next chunk is the end marker, which stops and rewinds
    };

    if (fadeInPending)
    {
        putFrom(start, chunk, +1);
        readPosition = start + chunk;
        fadeInPending = false;
    }
    else if (readPosition + chunk == end)
        rampOutAndJump(end - chunk);
    else if (readPosition == end && ! loop.load())
        putEndMarker();
    else
    {
        // Plain reads stop one chunk short of the end so the last chunk is always faded out: with
        // start 0, end 5000 and chunk 1024, reads at 0, 1024, 2048 and 3072 take 1024, 1024, 1024
        // and 904 frames, then 3976 + 1024 equals 5000 and that chunk ramps out.
        const juce::int64 count = juce::jmin(end - readPosition - chunk, (juce::int64) chunk);
        const bool inLoop = readPosition >= start && readPosition <= end - chunk;
        // A position outside the loop, after the loop moved, is faded out and jumped only while
        // playing; stopped or paused, it keeps reading.
        if ((inLoop || isStoppedOrPaused()) && count > 0)
        {
            putFrom(readPosition, (int) count, 0);
            readPosition += count;
        }
        else
            rampOutAndJump(readPosition);
    }
}

void MyAudioReader::variablePlay()
{
    if (speedChanged.exchange(false))
    {
        targetStep = speed.load() * srRatio.load();
        // Sized here, off the audio thread, for the fastest step the controls can ask for.
        const double largest = juce::jmax(std::abs(targetStep), largestSpeed * std::abs(srRatio.load()));
        const double scale = largest > 1.0 ? largest * (1.0 + 3.2 / (sinc->getTaps() + 1)) : 1.0;
        ensureReadBuffer((int) (chunkFrames * largest + 2.0 * sinc->getTaps() * scale) + 600);
    }

    // A reversal ramps to zero over one chunk, then away from zero in the new direction.
    double stepAfterChunk = std::nan("");
    // speedChanged is raised again so the chunk after the ramp to zero recomputes targetStep from
    // the speed; the tiny negative step then sends that chunk down the backward branch.
    if (currentStep >= 0.0 && targetStep < 0.0)
    {
        targetStep = 0.0;
        speedChanged = true;
        stepAfterChunk = -1e-11;
    }
    else if (currentStep < 0.0 && targetStep >= 0.0)
    {
        targetStep = -1e-11;
        speedChanged = true;
        stepAfterChunk = 0.0;
    }

    const int chunk = chunkSize();
    const double start = (double) loopStart.load(), end = (double) loopEnd.load();
    auto* const* out = resampled.getArrayOfWritePointers();
    auto interpolate = [&](int n, int ramp) {
        variableReader(n);
        if (ramp != 0)
            applyRamp(out, numChannels, n, ramp > 0);
        putChunk(out, n);
    };

    if (currentStep >= 0.0)
    {
        // The larger of the two steps bounds how far this chunk can travel, so it sets the limit.
        kernelStep = juce::jmax(targetStep, currentStep);
        // End 10000, chunk 1024 and step 1.5 give a limit of 8464: from there on a full chunk
        // could pass the end.
        const double limit = end - chunk * kernelStep;
        if (fadeInPending)
        {
            resamplerPosition = start;
            interpolate(chunk, +1);
            fadeInPending = false;
        }
        else if (resamplerPosition >= end && ! loop.load())
        {
            putEndMarker();
            return;
        }
        else if (std::floor(resamplerPosition + kernelStep) < std::floor(limit))
        {
            if ((resamplerPosition >= start && resamplerPosition < limit) || isStoppedOrPaused())
            {
                // In double and clamped: a held (zero) step never divides, a tiny one never overflows.
                const double reach = kernelStep > 1e-9 ? (limit - resamplerPosition) / kernelStep : (double) chunk;
                // Reads up to the limit, clamped to 1..chunk: position 8000, limit 8464 and step
                // 1.5 give 309 frames.
                interpolate((int) juce::jlimit(1.0, (double) chunk, reach), 0);
            }
            else
            {
                interpolate(chunk, -1);
                fadeInPending = loop.load();
                resamplerPosition = loop.load() ? start : end;
            }
        }
        else
        {
            interpolate(chunk, -1);
            fadeInPending = loop.load();
            resamplerPosition = loop.load() ? start : end;
        }
    }
    else
    {
        // The most negative step bounds how far the chunk can travel backwards.
        kernelStep = juce::jmin(targetStep, currentStep);
        const double size = std::abs(kernelStep);
        const double limit = start + chunk * size;
        if (fadeInPending)
        {
            resamplerPosition = end;
            interpolate(chunk, +1);
            fadeInPending = false;
        }
        else if (resamplerPosition <= start && ! loop.load())
        {
            putEndMarker();
            return;
        }
        else if (std::floor(resamplerPosition + kernelStep) < std::floor(limit)
                 || (state.load() == playing && resamplerPosition >= end))
        {
            interpolate(chunk, -1);
            fadeInPending = loop.load();
            resamplerPosition = loop.load() ? end : start;
        }
        else
        {
            // Counts frames down to the limit, one extra included: position 3000, limit 1512 and
            // size 1.5 give 993 frames.
            const double reach = size > 1e-9 ? (resamplerPosition - limit) / size + 1.0 : (double) chunk;
            interpolate((int) juce::jlimit(1.0, (double) chunk, reach), 0);
        }
    }

    // Overrides the step variableReader left behind, so a reversal continues from just across
    // zero.
    if (! std::isnan(stepAfterChunk))
        currentStep = stepAfterChunk;
}

void MyAudioReader::variableReader(int n)
{
    const int taps = sinc->getTaps();
    const double size = std::abs(kernelStep);
    // Reading faster than real time widens the kernel, which lowers its cut-off.
    const double widen = size > 1.0 ? size * (1.0 + 3.2 / (taps + 1)) : 1.0;
    const int reach = (int) (taps * widen);
    const int forwardTaps = (int) std::ceil(taps * widen);
    const int backwardTaps = (int) std::ceil((taps - 1) * widen);
    const double entriesPerFrame = SincTable::entriesPerCrossing / widen;
    const double centre = sinc->centre();

    const double last = resamplerPosition + n * kernelStep;
    // The window covers both ends of the chunk's travel plus the kernel reach and a margin of two
    // frames on each side.
    const juce::int64 first = (juce::int64) std::floor(juce::jmin(resamplerPosition, last)) - reach - 2;
    const int frames = (int) ((juce::int64) std::floor(juce::jmax(resamplerPosition, last)) + reach + 2 - first + 1);
    readFile(first, frames);

    const size_t numTaps = (size_t) (forwardTaps + backwardTaps);
    if (weights.size() < numTaps)
        weights.resize(numTaps);

    double step = currentStep;
    // The step ramps linearly across the chunk: from 1.0 to 2.0 over 1024 frames it grows by about
    // 0.000977 per frame.
    const double increment = (targetStep - currentStep) / n;
    double framePosition = resamplerPosition;
    for (int j = 0; j < n; ++j)
    {
        framePosition = resamplerPosition;
        const double whole = std::floor(resamplerPosition);
        const double fraction = resamplerPosition - whole;
        timeIn[(size_t) j] = (float) (resamplerPosition / fileSampleRate);

        // Weights of file frames whole - backwardTaps .. whole + forwardTaps - 1, centred on the position.
        for (int l = 0; l < backwardTaps; ++l)
            weights[(size_t) (backwardTaps - 1 - l)] = sinc->at(centre - (l + 1 + fraction) * entriesPerFrame);
        for (int l = 0; l < forwardTaps; ++l)
            weights[(size_t) (backwardTaps + l)] = sinc->at(centre + (l - fraction) * entriesPerFrame);

        // Index in readBuffer of file frame whole - backwardTaps, the first frame the weights
        // cover.
        const int base = (int) ((juce::int64) whole - backwardTaps - first);
        for (int c = 0; c < numChannels; ++c)
        {
            const float* samples = readBuffer.getReadPointer(c) + base;
            float sum = 0.0f;
            for (size_t t = 0; t < numTaps; ++t)
                sum += weights[t] * samples[t];
            // A kernel widened by `widen` sums to about that much, so dividing keeps the gain near
            // one.
            resampled.setSample(c, j, sum / (float) widen);
        }
        step += increment;
        resamplerPosition += step;
    }
    currentStep = targetStep;
    // framePosition holds the position of the last output frame, so a switch to plain play resumes
    // from there.
    readPosition = (juce::int64) std::floor(framePosition);
}
