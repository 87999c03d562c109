#include "EditorHosting.h"

#include "MessageLoop.h"

#include <cmath>
#include <dlfcn.h>

namespace zarqtest
{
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

std::unique_ptr<juce::AudioProcessorEditor> showEditor(juce::AudioPluginInstance& plugin, juce::Point<int> topLeft,
                                                       int minimumWidth)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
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

float parameterValue(juce::AudioPluginInstance& plugin, int index)
{
    return plugin.getParameters()[index]->getValue();
}

PointerClicks::PointerClicks()
{
    x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    xtst = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_GLOBAL);
    if (x11 == nullptr || xtst == nullptr)
        return;
    openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    rootWindow = reinterpret_cast<RootWindow>(dlsym(x11, "XDefaultRootWindow"));
    queryPointer = reinterpret_cast<QueryPointer>(dlsym(x11, "XQueryPointer"));
    motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
    button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (openDisplay != nullptr && closeDisplay && flush && rootWindow && queryPointer && motion && button)
        display = openDisplay(nullptr);
}

PointerClicks::~PointerClicks()
{
    if (display != nullptr)
        closeDisplay(display);
}

bool PointerClicks::click(juce::Component& window, juce::Point<int> screen)
{
    motion(display, -1, screen.x, screen.y, 0);
    flush(display);
    const auto* peer = window.getPeer();
    if (peer == nullptr
        || ! runMessageLoopUntil([&] { return topLevelUnderPointer() == (unsigned long) peer->getNativeHandle(); }))
        return false;
    button(display, 1, 1, 0);
    button(display, 1, 0, 0);
    flush(display);
    return true;
}

unsigned long PointerClicks::topLevelUnderPointer() const
{
    unsigned long root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (! queryPointer(display, rootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return 0;
    return child;
}
} // namespace zarqtest
