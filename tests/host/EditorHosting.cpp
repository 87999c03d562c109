#include "EditorHosting.h"

#include "MessageLoop.h"

#include <cmath>
#include <random>

namespace zarqtest
{
namespace
{
constexpr int settleMs = 200;
}

AudioRunner::AudioRunner(juce::AudioPluginInstance& p) : plugin(p)
{
    plugin.prepareToPlay(48000.0, 256);
    thread = std::thread([this] { run(); });
}

AudioRunner::~AudioRunner()
{
    running = false;
    thread.join();
    plugin.releaseResources();
}

void AudioRunner::run()
{
    const int channels = juce::jmax(1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer(channels, 256);
    juce::MidiBuffer midi;
    for (int n = 0; running; ++n)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample(ch, i, 0.25f * std::sin(0.03f * (float) (n * 256 + i)));
        {
            const juce::ScopedLock lock(plugin.getCallbackLock());
            plugin.processBlock(buffer, midi);
        }
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 256; ++i)
                if (! std::isfinite(buffer.getSample(ch, i)))
                    finite = false;
        ++blocks;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

RandomParameterWriter::RandomParameterWriter(juce::AudioPluginInstance& plugin, int firstIndex, int count,
                                             unsigned seed)
{
    thread = std::thread([this, params = plugin.getParameters(), firstIndex, count, seed] {
        std::minstd_rand random(seed);
        std::uniform_int_distribution<int> index(firstIndex, count - 1);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        while (! stopRequested)
        {
            params[index(random)]->setValue(value(random));
            ++writes;
            std::this_thread::yield();
        }
    });
}

RandomParameterWriter::~RandomParameterWriter() { stop(); }

void RandomParameterWriter::stop()
{
    stopRequested = true;
    if (thread.joinable())
        thread.join();
}

void ClosesWhenSettled::operator()(juce::AudioProcessorEditor* editor) const
{
    // The view's own resize work and the X server's configure events that follow it arrive within
    // a few of the plug-in's ticks; what the loop delivers meanwhile reaches a living window.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(settleMs);
    delete editor;
}

HostedEditor showEditor(juce::AudioPluginInstance& plugin, juce::Point<int> topLeft, int minimumWidth)
{
    HostedEditor editor(plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;
    editor->setTopLeftPosition(topLeft);
    editor->addToDesktop(0);
    editor->setVisible(true);
    // The embedded view is attached and sized from the message loop.
    if (! runMessageLoopUntil([&] { return editor->getWidth() >= minimumWidth; }) || ! drainMessageQueue())
        return nullptr;
    return editor;
}

bool settledAt(juce::Component& editor, int w, int h)
{
    return runMessageLoopUntil([&] { return editor.getWidth() == w && editor.getHeight() == h; })
           && drainMessageQueue();
}

float parameterValue(juce::AudioPluginInstance& plugin, int index)
{
    return plugin.getParameters()[index]->getValue();
}
} // namespace zarqtest
