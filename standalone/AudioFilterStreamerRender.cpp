// AudioFilterStreamer's offline render: the device callback driven block by block with a
// non-real-time reader, so that the result is exact and repeatable.
#include "AudioFilterStreamer.h"

//==================================================================================================
// Offline render

bool AudioFilterStreamer::renderOffline(const juce::File& file, MyEffect& effect, int blockSize,
                                        const RenderOptions& options, juce::AudioBuffer<float>& out)
{
    // The streamer is private to this call, with no owner. In non-real-time mode the callback
    // fills the reader's FIFO itself, so no frames are missed.
    AudioFilterStreamer streamer(&effect, nullptr);
    streamer.setNonRealTime(true);
    // With no reader yet, the play mode and speed are kept for the first reader to pick up.
    streamer.setPlayMode(options.playMode);
    streamer.setVariableSpeed(options.speed);
    streamer.reconfigureEffect(2, options.numOutputs);
    if (! streamer.initAudioReader(file))
        return false;
    // A device rate of 0 renders at the file's own rate.
    const double rate = options.deviceRate > 0.0 ? options.deviceRate : streamer.reader->getFileSampleRate();
    // Once the file is loaded, the effect takes as many inputs as the file has channels.
    streamer.reconfigureEffect(streamer.reader->getNumChannels(), options.numOutputs);
    streamer.prepareForBlocks(rate, blockSize);
    streamer.setSrMode(options.srMode, true);
    streamer.setGain(options.gain);
    streamer.setBypass(options.bypass);
    streamer.setLoop(options.loop);
    streamer.setFileReady(true);
    streamer.startPlay();

    juce::AudioBuffer<float> block(options.numOutputs, blockSize);
    juce::int64 frames = 0;
    // Capacity is capped at 1 << 24 frames whatever maxFrames says; the default of 1 << 22 gives
    // 4194304 frames.
    juce::AudioBuffer<float> result(options.numOutputs, (int) juce::jmin(options.maxFrames, (juce::int64) (1 << 24)));
    const juce::AudioIODeviceCallbackContext context {};
    bool started = false;
    // Only whole blocks are rendered. With 4194304 frames and blocks of 512, at most 8192
    // callbacks run.
    while (frames + blockSize <= result.getNumSamples())
    {
        streamer.audioDeviceIOCallbackWithContext(nullptr, 0, block.getArrayOfWritePointers(), options.numOutputs,
                                                  blockSize, context);
        for (int c = 0; c < options.numOutputs; ++c)
            result.copyFrom(c, (int) frames, block, c, 0, blockSize);
        frames += blockSize;
        const int state = streamer.reader->getState();
        started = started || state == MyAudioReader::playing;
        // The render ends only on a stop that follows play, so a reader still stopped before its
        // first block does not end it early. The block holding the stop is kept.
        if (started && state == MyAudioReader::stopped)
            break;
    }
    // The output is trimmed to the frames actually rendered.
    out.setSize(options.numOutputs, (int) frames);
    for (int c = 0; c < options.numOutputs; ++c)
        out.copyFrom(c, 0, result, c, 0, (int) frames);
    streamer.audioDeviceStopped();
    return true;
}
