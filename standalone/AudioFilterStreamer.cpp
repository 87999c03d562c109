/*
 * Connects an audio device to the effect. This object is the device callback, the effect's play
 * head and the MIDI input callback. It plays either a file through MyAudioReader or the device's
 * live input through the effect, meters the result and feeds it to the writer while recording. The
 * device thread works under the effect's callback lock. The message thread swaps readers, writers
 * and scratch buffers under the same lock, and destroys the old ones after releasing it. Play mode
 * and speed set while there is no reader are kept for the next one. Atomic flags carry gain,
 * bypass, live input and readiness to the device thread.
 */
#include "AudioFilterStreamer.h"

#include "FileKinds.h"
#include "SoundFileLength.h"

#include <cmath>

namespace
{
/** Frames the scratch channels hold: twice a device block, at least 2048. */
int scratchFramesFor(int blockSize)
{
    // For example, a 512-frame device gives 2048 frames and a 1500-frame device gives 3000. The
    // callback silences any block longer than this rather than allocating.
    return juce::jmax(2048, 2 * blockSize);
}

int mainBusChannels(const juce::AudioProcessor& processor, bool isInput)
{
    const auto* bus = processor.getBus(isInput, 0);
    // A missing or disabled main bus counts as 0 channels.
    return bus != nullptr && bus->isEnabled() ? bus->getNumberOfChannels() : 0;
}
} // namespace

AudioFilterStreamer::AudioFilterStreamer(MyEffect* e, void*) : effect(e)
{
    // The effect starts as stereo at rate 0 until prepareForBlocks passes on a device's real rate,
    // and it asks this object for its position.
    effect->setPlayConfigDetails(2, 2, 0.0, 0);
    effect->setPlayHead(this);
    // Until a device starts, the scratch is 1 channel by 64 frames, so the callback silences any
    // block longer than 64 frames.
    tempBuffer.setSize(1, 64);
    tempBuffer.clear();
    midiCollector.reset(sampleRate);
    // MIDI space is reserved up front so that typical blocks are collected without growing the
    // buffer on the device thread.
    blockMidi.ensureSize(4096);
    for (auto& peak : peaks)
        peak = 0.0f;
}

AudioFilterStreamer::~AudioFilterStreamer()
{
    // Cancelling first keeps handleAsyncUpdate from touching the writer while it is being torn
    // down.
    cancelPendingUpdate();
    if (writer != nullptr)
        writer->stopRecord();
    // The reader and writer are moved out under the lock, so a running callback finds them null.
    // They are destroyed when this function ends.
    std::unique_ptr<MyAudioReader> oldReader;
    std::unique_ptr<MyAudioWriter> oldWriter;
    {
        const juce::ScopedLock lock(effect->getCallbackLock());
        oldReader = std::move(reader);
        oldWriter = std::move(writer);
        tempBuffer.setSize(1, 64);
        fileBuffer.setSize(0, 0);
    }
    // The effect stops asking this object for its position before the object goes away.
    effect->setPlayHead(nullptr);
    // The reader's thread is waited for outside the lock.
}

//==================================================================================================
// Device side

void AudioFilterStreamer::prepareForBlocks(double rate, int frames)
{
    const juce::ScopedLock lock(effect->getCallbackLock());
    sampleRate = rate;
    blockSize = juce::jmax(1, frames);
    const int outs = mainBusChannels(*effect, false);
    // For example, 2 main outputs and 512 frames give a scratch of 3 channels by 2048 frames.
    // Channel 0 stands in for missing inputs, and channels 1 and 2 stand in for missing outputs.
    tempBuffer.setSize(outs + 1, scratchFramesFor(blockSize));
    tempBuffer.clear();
    midiCollector.reset(sampleRate);
    // The effect's input count follows the open file's channels, or the live input's channels when
    // no file is loaded.
    const int ins = reader != nullptr ? reader->getNumChannels() : numLiveInChannels;
    effect->setPlayConfigDetails(ins, outs, sampleRate, blockSize);
    effect->prepareToPlay(sampleRate, blockSize);
    resizeFileBuffer();
}

void AudioFilterStreamer::audioDeviceAboutToStart(juce::AudioIODevice* newDevice)
{
    device = newDevice;
    prepareForBlocks(newDevice->getCurrentSampleRate(), newDevice->getCurrentBufferSizeSamples());
    if (reader != nullptr)
        reader->setAudioSideRunning(true);
}

void AudioFilterStreamer::audioDeviceStopped()
{
    // A device restart ends the take, written and closed. The writer belongs to the message
    // thread; a device that ends on its own thread hands the closing over.
    if (writer != nullptr && writer->isRecording())
    {
        // Accepting stops at once, so the device thread pushes nothing more while the stopRecord
        // handed over below is still pending.
        writer->stopAccepting();
        if (juce::MessageManager::existsAndIsCurrentThread())
            writer->stopRecord();
        else
        {
            takeEndedByDevice = true;
            triggerAsyncUpdate();
        }
    }
    if (reader != nullptr)
        reader->setAudioSideRunning(false);
    {
        const juce::ScopedLock lock(effect->getCallbackLock());
        effect->releaseResources();
        // 44100 Hz is used when no rate has been set yet.
        midiCollector.reset(sampleRate > 0.0 ? sampleRate : 44100.0);
        tempBuffer.setSize(1, 64);
        tempBuffer.clear();
        // A blockSize of 0 marks that no device is prepared, and reconfigureEffect then leaves the
        // scratch as it is.
        blockSize = 0;
    }
    device = nullptr; // last: the window lets go of a lost device only after this
}

void AudioFilterStreamer::handleAsyncUpdate()
{
    // exchange clears the flag, so a second queued update finds nothing to do.
    if (takeEndedByDevice.exchange(false) && writer != nullptr)
        writer->stopRecord();
}

void AudioFilterStreamer::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // Queued here from the MIDI thread and taken out block by block in the device callback.
    midiCollector.addMessageToQueue(message);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> AudioFilterStreamer::getPosition() const
{
    PositionInfo info;
    // Tempo and time signature are fixed at 60 BPM in 4/4; only the playing flag follows the
    // reader.
    info.setBpm(60.0);
    info.setTimeSignature(TimeSignature { 4, 4 });
    info.setIsPlaying(reader != nullptr && reader->getState() == MyAudioReader::playing);
    return info;
}

void AudioFilterStreamer::audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs,
                                                           float* const* outputs, int numOutputs, int numFrames,
                                                           const juce::AudioIODeviceCallbackContext&)
{
    blockMidi.clear();
    // MIDI is taken out on every block, even one that is then silenced, so the queue does not
    // build up; at least 1 frame is asked for.
    midiCollector.removeNextBlockOfMessages(blockMidi, juce::jmax(1, numFrames));

    auto zeroDeviceOutputs = [&] {
        for (int j = 0; j < numOutputs; ++j)
            if (outputs != nullptr && outputs[j] != nullptr)
                juce::FloatVectorOperations::clear(outputs[j], numFrames);
    };
    // While the options are open, or for an empty block, the device gets silence without the lock
    // being taken and without the effect running.
    if (optionsOpen.load() || numFrames <= 0)
    {
        zeroDeviceOutputs();
        return;
    }

    const juce::ScopedLock lock(effect->getCallbackLock());
    // Both channel counts are capped at the size of the pointer arrays.
    const int ins = juce::jmin(mainBusChannels(*effect, true), maxChannelPointers);
    const int outs = juce::jmin(mainBusChannels(*effect, false), maxChannelPointers);

    // Blocks larger than the buffers were sized for (no device started yet) stay silent rather
    // than allocate here.
    const int scratch = tempBuffer.getNumChannels() - 1;
    int k = 0;
    // Only non-null device channels are gathered, packed to the front: k inputs and m outputs.
    for (int i = 0; i < numInputs && k < maxChannelPointers; ++i)
        if (inputs != nullptr && inputs[i] != nullptr)
            inputChannels[(size_t) k++] = const_cast<float*>(inputs[i]);
    int m = 0;
    for (int j = 0; j < numOutputs && m < maxChannelPointers; ++j)
        if (outputs != nullptr && outputs[j] != nullptr)
            outputChannels[(size_t) m++] = outputs[j];
    // For example, with a 3-channel scratch there are 2 spare output channels. An effect with 4
    // outputs on a 1-output device is 3 short, so the block is silenced.
    if (numFrames > tempBuffer.getNumSamples() || (m < outs && outs - m > scratch))
    {
        zeroDeviceOutputs();
        return;
    }
    // Every missing input reads the same cleared scratch channel 0, that is, silence.
    if (k < ins)
    {
        tempBuffer.clear(0, 0, numFrames);
        for (int i = k; i < ins; ++i)
            inputChannels[(size_t) i] = tempBuffer.getWritePointer(0);
    }
    int c = m;
    // Missing outputs get scratch channels from 1 upwards, so the effect can write all of its
    // outputs. For example, with outs 2 and m 1, output 1 is scratch channel 1 and c becomes 2.
    if (m < outs)
    {
        for (int j = m; j < outs; ++j)
            outputChannels[(size_t) j] = tempBuffer.getWritePointer(1 + j - m);
        c = outs;
    }

    juce::AudioBuffer<float> inputBuffer(inputChannels.data(), ins, numFrames);
    juce::AudioBuffer<float> outputBuffer(outputChannels.data(), c, numFrames);
    juce::AudioBuffer<float>* process = &outputBuffer;

    // While the effect is suspended, or while a loaded file is not yet ready, the output is
    // silence and the effect does not run.
    if (effect->isSuspended() || (reader != nullptr && ! fileReady.load()))
        outputBuffer.clear();
    else
    {
        if (! liveInput.load())
        {
            if (reader == nullptr)
                outputBuffer.clear();
            else
            {
                juce::AudioBuffer<float>* target = &outputBuffer;
                // When the file has more channels than the output side, the reader plays into
                // fileBuffer so that no file channel is dropped before the effect. This requires
                // the block to fit fileBuffer, which is sized to blockSize; a 6-channel file on 2
                // outputs is one such case.
                if (outputBuffer.getNumChannels() < fileBuffer.getNumChannels() && numFrames <= fileBuffer.getNumSamples())
                    target = &fileBuffer;
                if (target == &fileBuffer)
                {
                    // The view limits the reader to this block's frames.
                    juce::AudioBuffer<float> view(fileBuffer.getArrayOfWritePointers(), fileBuffer.getNumChannels(), numFrames);
                    playPosition = reader->processBlock(view);
                }
                else
                    playPosition = reader->processBlock(outputBuffer);
                process = target;
            }
        }
        else
        {
            if (k == 1)
            {
                // Channel 0 is written last, so the input is still read intact if the device gives
                // the same memory for input 0 and output 0.
                for (int j = m - 1; j >= 0; --j)
                    juce::FloatVectorOperations::copy(outputChannels[(size_t) j], inputChannels[0], numFrames);
            }
            else if (inputBuffer.getNumChannels() <= outputBuffer.getNumChannels())
            {
                for (int j = 0; j < inputBuffer.getNumChannels(); ++j)
                    juce::FloatVectorOperations::copy(outputChannels[(size_t) j], inputChannels[(size_t) j], numFrames);
            }
            // With more inputs than outputs, nothing is copied to the outputs; the effect works on
            // the input buffer, which is copied out below.
            if (inputBuffer.getNumChannels() > outputBuffer.getNumChannels())
                process = &inputBuffer;
        }

        // The gain acts on the source only; the effect's own output (a tail) is left alone.
        const float factor = gainFactor.load();
        juce::AudioBuffer<float> processView(process->getArrayOfWritePointers(), process->getNumChannels(), numFrames);
        // Exactly 0 clears the source instead of multiplying, and exactly 1 skips the multiply so
        // that the samples pass through unchanged.
        if (factor == 0.0f)
            processView.clear();
        else if (factor != 1.0f)
            processView.applyGain(factor);

        if (bypass.load())
            effect->processBlockBypassed(processView, blockMidi);
        else
            effect->processBlock(processView, blockMidi);

        // When the effect worked on fileBuffer or the input buffer, its first c channels are
        // copied to the outputs, and outputs it lacks are cleared.
        if (process != &outputBuffer)
            for (int j = 0; j < c; ++j)
            {
                if (j < process->getNumChannels())
                    juce::FloatVectorOperations::copy(outputChannels[(size_t) j], process->getReadPointer(j), numFrames);
                else
                    juce::FloatVectorOperations::clear(outputChannels[(size_t) j], numFrames);
            }
    }

    // Each meter keeps the largest absolute sample since getMagnitude last read it; only the first
    // maxMeters channels are metered.
    for (int j = 0; j < juce::jmin(c, maxMeters); ++j)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax(outputChannels[(size_t) j], numFrames);
        const float peak = juce::jmax(std::abs(range.getStart()), std::abs(range.getEnd()));
        if (peak > peaks[(size_t) j].load())
            peaks[(size_t) j] = peak;
    }
    // Device outputs beyond the effect's outputs stay silent.
    for (int j = outs; j < m; ++j)
        juce::FloatVectorOperations::clear(outputChannels[(size_t) j], numFrames);

    // The writer receives the device outputs after the channels the effect does not drive have
    // been silenced.
    feedWriter(m, numFrames);
}

void AudioFilterStreamer::feedWriter(int deviceOutputs, int numFrames) noexcept
{
    if (writer == nullptr || ! writer->isRecording())
        return;
    const float* channels[maxChannelPointers] = {};
    // Up to the writer's channel count, the device outputs come first. For example, a 2-channel
    // device recording 6 channels fills channels 2 to 5 with scratch channel 0.
    const int wanted = juce::jmin(writer->getNumChannels(), maxChannelPointers);
    for (int j = 0; j < wanted; ++j)
        channels[j] = j < deviceOutputs ? outputChannels[(size_t) j] : nullptr;
    // Channels the device does not have are recorded silent (channel 0 of the cleared scratch).
    for (int j = deviceOutputs; j < wanted; ++j)
    {
        // If the scratch is too short for this block, the whole block is skipped rather than
        // pushing null channels.
        if (tempBuffer.getNumSamples() < numFrames)
            return;
        tempBuffer.clear(0, 0, numFrames);
        channels[j] = tempBuffer.getReadPointer(0);
    }
    writer->push(channels, numFrames);
}

//==================================================================================================
// Files

int AudioFilterStreamer::validateAudioFile(const juce::File& file)
{
    // Opened once, without waiting on a named pipe: no sound file is anything but a regular file.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto probe = SoundFileLength::createReader(formats, file);
    // Returns -1 for an unreadable or empty file, 0 when the channel count is within the limit,
    // and otherwise the channel count itself. For example, a 6-channel file with a limit of 2
    // gives 6.
    if (probe == nullptr || probe->lengthInSamples <= 0 || probe->numChannels < 1)
        return -1;
    const int n = (int) probe->numChannels;
    const int limit = acceptsMultichannelFiles ? effect->getMaxInputChannels() : 2;
    return n > limit ? n : 0;
}

void AudioFilterStreamer::resizeFileBuffer()
{
    const int channels = reader != nullptr ? reader->getNumChannels() : 0;
    // At least 1 frame, even before a device has set blockSize.
    fileBuffer.setSize(channels, juce::jmax(1, blockSize));
    fileBuffer.clear();
}

bool AudioFilterStreamer::initAudioReader(const juce::File& file)
{
    // Spares the reader that plays now a stop for what is plainly no sound file; the open below
    // never waits on a named pipe, whenever one took the name.
    if (! FileKinds::isRegularFile(file))
        return false;
    // The play mode carries over: the current reader's mode, or the one set while no reader
    // existed.
    int notedMode = pendingPlayMode;
    if (reader != nullptr)
    {
        reader->stopPlay(true);
        notedMode = reader->getPlayMode();
    }
    const bool wasReady = fileReady.load();
    // fileReady is cleared so the callback stays silent during the swap. A failed open restores
    // the flag for the old reader, which has already been stopped.
    fileReady = false;

    auto fresh = std::make_unique<MyAudioReader>(file, acceptsMultichannelFiles, srQuality);
    if (! fresh->isValid())
    {
        fileReady = wasReady;
        return false;
    }
    if (nonRealTime)
        fresh->setNonRealTime(true);
    // The new reader is told whether a device is running before it replaces the old one.
    fresh->setAudioSideRunning(hasDevice());

    std::unique_ptr<MyAudioReader> old;
    {
        const juce::ScopedLock lock(effect->getCallbackLock());
        old = std::move(reader);
        reader = std::move(fresh);
        resizeFileBuffer();
    }
    old.reset(); // its thread is waited for outside the lock

    // Runs after the swap, because applySrMode reads the new reader's file rate.
    applySrMode();
    reader->setPlayMode(notedMode);
    // A stored speed is applied only in variable-speed mode, and only when it differs from 1.
    if (notedMode == 2 && pendingSpeed != 1.0f)
        reader->setVariableSpeed(pendingSpeed);
    liveInput = false;
    return true;
}

void AudioFilterStreamer::clearCurrentFile()
{
    if (reader != nullptr)
        reader->stopPlay(true);
    liveInput = false;
}

juce::String AudioFilterStreamer::getShortSampleRate() const
{
    auto* running = device.load();
    if (running == nullptr)
        return {};
    const float rate = (float) running->getCurrentSampleRate();
    juce::String text;
    // Only these four rates have a short name; any other rate gives an empty string. A trailing
    // "!" marks that rateSet is false.
    if (rate == 32000.0f)
        text = "32 kHz";
    else if (rate == 44100.0f)
        text = "44.1 kHz";
    else if (rate == 48000.0f)
        text = "48 kHz";
    else if (rate == 96000.0f)
        text = "96 kHz";
    else
        return {};
    return rateSet ? text : text + "!";
}

bool AudioFilterStreamer::changeSampleRate(float rate)
{
    auto* running = device.load();
    if (running == nullptr || deviceManager == nullptr)
        return false;
    // If the device is already at this rate, nothing is restarted.
    if ((float) running->getCurrentSampleRate() == rate)
        return true;
    auto setup = deviceManager->getAudioDeviceSetup();
    setup.sampleRate = rate;
    // The returned error is not checked. Success is judged by the rate the current device reports
    // afterwards, so asking for 44100 on a device that stays at 48000 returns false.
    deviceManager->setAudioDeviceSetup(setup, true);
    // The restarted device has announced itself (audioDeviceAboutToStart) when it runs.
    if (auto* current = deviceManager->getCurrentAudioDevice())
        sampleRate = (double) (float) current->getCurrentSampleRate();
    return (float) sampleRate == rate;
}

void AudioFilterStreamer::applySrMode()
{
    if (reader == nullptr)
        return;
    const double fileRate = reader->getFileSampleRate();
    double ratio = 1.0;
    // Mode 1 resamples in the reader by file rate over device rate, for example 44100 / 48000 =
    // 0.91875. Mode 0 first tries to move the device to the file's rate, so its ratio is 1 when
    // that works. Any other mode plays at a ratio of 1.
    if (srMode == 1)
        ratio = fileRate / sampleRate;
    else if (srMode == 0)
    {
        rateSet = changeSampleRate((float) fileRate);
        ratio = fileRate / sampleRate;
    }
    reader->setSrMode(ratio);
}

void AudioFilterStreamer::setSrMode(int mode, bool force)
{
    // Setting the current mode again does nothing unless `force` is set.
    if (mode == srMode && ! force)
        return;
    srMode = mode;
    applySrMode();
}

void AudioFilterStreamer::setNonRealTime(bool on)
{
    nonRealTime = on;
    if (reader != nullptr)
        reader->setNonRealTime(on);
}

//==================================================================================================
// Player controls

void AudioFilterStreamer::startPlay()
{
    if (reader == nullptr)
        return;
    // Starting a file ends live input.
    liveInput = false;
    reader->startPlay(true);
}

void AudioFilterStreamer::pausePlay()
{
    if (reader != nullptr)
        reader->pausePlay(true);
}

void AudioFilterStreamer::beginPlay()
{
    if (reader == nullptr)
        return;
    // Rewinds to the start. A stopped reader is only reinitialised at 0. A playing reader is
    // stopped, reinitialised and started again. A paused reader stays paused at 0.
    const int noted = reader->getState();
    if (noted == MyAudioReader::stopped)
    {
        reader->requestInitBuffer(true, 0);
        return;
    }
    reader->stopPlay(true);
    reader->requestInitBuffer(true, 0);
    if (noted != MyAudioReader::paused)
    {
        liveInput = false;
        reader->startPlay(true);
    }
}

bool AudioFilterStreamer::isPlaying() const
{
    return reader != nullptr && reader->getState() == MyAudioReader::playing;
}

void AudioFilterStreamer::setTimePosition(float seconds)
{
    if (reader != nullptr)
        reader->setTimePosition(seconds);
}

void AudioFilterStreamer::setLoop(bool on)
{
    if (reader != nullptr)
        reader->setLoop(on);
}

bool AudioFilterStreamer::getLoop() const
{
    return reader != nullptr && reader->getLoop();
}

void AudioFilterStreamer::setLoop(double begin, double end)
{
    if (reader == nullptr)
        return;
    reader->setLoop(begin, end);
    const int s = reader->getState();
    if (s == MyAudioReader::stopped || s == MyAudioReader::paused)
    {
        // A stopped or paused reader is moved to the loop's start, or to its end when variable
        // speed is negative.
        const bool backwards = reader->getPlayMode() == 2 && reader->getVariableSpeed() < 0.0;
        setTimePosition((float) (backwards ? end : begin));
    }
}

void AudioFilterStreamer::setPlayMode(int mode)
{
    // Any mode other than 2 is stored as 0.
    pendingPlayMode = mode == 2 ? 2 : 0;
    if (reader != nullptr)
        reader->setPlayMode(pendingPlayMode);
}

void AudioFilterStreamer::setVariableSpeed(float speed)
{
    pendingSpeed = speed;
    if (reader != nullptr)
        reader->setVariableSpeed(speed);
}

float AudioFilterStreamer::getVariableSpeed() const
{
    return reader != nullptr ? (float) reader->getVariableSpeed() : 0.0f;
}

void AudioFilterStreamer::setGain(float value)
{
    gain = value;
    // The exponent in single precision puts 0.8f exactly on 0 dB (in double it is 1.6e-7 off),
    // so that the default gain leaves the file's samples untouched.
    gainFactor = (float) std::pow(10.0, (double) (6.0f * value - 4.8f));
}

float AudioFilterStreamer::getMagnitude(int channel)
{
    if (channel < 0 || channel >= maxMeters)
        return 0.0f;
    // Reading resets the peak, so each call reports the largest sample since the previous call.
    const float peak = peaks[(size_t) channel].exchange(0.0f);
    if (peak <= 0.0f)
        return 0.0f;
    // Maps dB onto 0..1 over 36 dB. 0 dBFS gives 1, a peak of 0.125 (about -18 dB) gives about
    // 0.5, and -36 dB or lower gives 0. Peaks above full scale are clipped to 1.
    return juce::jlimit(0.0f, 1.0f, 20.0f * std::log10(peak) / 36.0f + 1.0f);
}

void AudioFilterStreamer::setNumOutChannels(int n)
{
    numOutChannels = n;
    if (writer != nullptr && writer->getNumChannels() != n)
    {
        // The lock keeps the callback from pushing while the writer's channel count changes.
        const juce::ScopedLock lock(effect->getCallbackLock());
        writer->setNumChannels(n); // refused while recording
    }
}

void AudioFilterStreamer::reconfigureEffect(int numInputs, int numOutputs)
{
    const juce::ScopedLock lock(effect->getCallbackLock());
    // 44100 Hz and 512 frames are used when no device has been prepared, so the effect can be
    // configured before audio starts.
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    const int frames = blockSize > 0 ? blockSize : 512;
    effect->setPlayConfigDetails(numInputs, numOutputs, rate, frames);
    effect->forceInitInputOutput();
    effect->prepareToPlay(rate, frames);
    // Without a prepared device the scratch keeps its size, and prepareForBlocks sizes it when a
    // device starts.
    if (blockSize > 0)
    {
        tempBuffer.setSize(numOutputs + 1, scratchFramesFor(blockSize));
        tempBuffer.clear();
    }
    resizeFileBuffer();
}

void AudioFilterStreamer::setInputExternal(bool on)
{
    auto* running = device.load();
    if (running != nullptr)
        numOutChannels = running->getActiveOutputChannels().countNumberOfSetBits();
    int inputs;
    if (on)
    {
        // Switching to live input stops a playing file.
        if (reader != nullptr && reader->getState() == MyAudioReader::playing)
            reader->stopPlay(true);
        if (running != nullptr)
            numLiveInChannels = running->getActiveInputChannels().countNumberOfSetBits();
        inputs = numLiveInChannels;
    }
    else
        inputs = reader != nullptr ? reader->getNumChannels() : numLiveInChannels;
    reconfigureEffect(inputs, numOutChannels);
    // When switching on, the flag is set only after the effect has been given the live input's
    // channel count.
    liveInput = on;
}
