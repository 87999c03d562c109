/*
 * Hosts a loaded plug-in interactively. HostAudioRunner feeds it a continuous sine on a background
 * thread under the plug-in's callback lock. showHostedEditor puts the editor on the desktop and
 * waits on the message loop until it is wide enough. PointerEvents drives the real X pointer
 * through libX11 and libXtst, both loaded at run time. Its click and drag first wait for the
 * pointer to rest over the target window, so the editor must already be shown, and they report
 * false when that wait does not succeed.
 */
#include "HostedEditor.h"

#include "MessageLoop.h"

#include <cmath>
#include <dlfcn.h>

namespace zarqtest
{
HostAudioRunner::HostAudioRunner(juce::AudioPluginInstance& p, int numChannels) : plugin(p), channels(numChannels)
{
    // The plug-in is prepared before the thread starts, so the first processBlock sees a plug-in
    // prepared at 48 kHz in 256-frame blocks, matching the buffer run() fills.
    plugin.prepareToPlay(48000.0, 256);
    thread = std::thread([this] { run(); });
}

HostAudioRunner::~HostAudioRunner()
{
    // The thread must end before releaseResources, or processBlock could run on a released
    // plug-in.
    running = false;
    thread.join();
    plugin.releaseResources();
}

void HostAudioRunner::run()
{
    juce::AudioBuffer<float> buffer(channels, 256);
    juce::MidiBuffer midi;
    for (int n = 0; running; ++n)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample(ch, i, 0.25f * std::sin(0.03f * (float) (n * 256 + i)));
        {
            // Only processBlock holds the lock, so the host side can take it between blocks
            // without waiting for the fill, the check or the 2 ms sleep.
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

std::unique_ptr<juce::AudioProcessorEditor> showHostedEditor(juce::AudioPluginInstance& plugin, int minimumWidth,
                                                             juce::Point<int> topLeft)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;
    // A plug-in without an editor gives null above; after a failed wait below, the editor is
    // destroyed as the unique_ptr leaves scope.
    editor->setTopLeftPosition(topLeft);
    editor->addToDesktop(0);
    editor->setVisible(true);
    // The embedded view is attached and sized from the message loop.
    if (! runMessageLoopUntil([&] { return editor->getWidth() >= minimumWidth; }) || ! drainMessageQueue())
        return nullptr;
    return editor;
}

PointerEvents::PointerEvents()
{
    // RTLD_GLOBAL exposes both libraries' symbols without linking the test against X11; if either
    // library is missing, display stays null and available() reports false.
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
    // The display is opened only when all seven functions have resolved, so a non-null display
    // means every function pointer used later is set; a null name asks Xlib for the display named
    // by DISPLAY.
    if (openDisplay != nullptr && closeDisplay && flush && rootWindow && queryPointer && motion && button)
        display = openDisplay(nullptr);
}

PointerEvents::~PointerEvents()
{
    if (display != nullptr)
        closeDisplay(display);
}

void PointerEvents::moveTo(juce::Point<int> screen)
{
    // Screen -1 asks XTest for the pointer's current screen and delay 0 sends at once; the flush
    // pushes the event to the server.
    motion(display, -1, screen.x, screen.y, 0);
    flush(display);
}

bool PointerEvents::moveOnto(juce::Component& window, juce::Point<int> screen)
{
    moveTo(screen);
    const auto* peer = window.getPeer();
    // The comparison is against the top-level window under the pointer, so a window covered by
    // another, or not yet mapped at that spot, keeps the wait from succeeding.
    return peer != nullptr
           && runMessageLoopUntil([&] { return topLevelUnderPointer() == (unsigned long) peer->getNativeHandle(); });
}

bool PointerEvents::click(juce::Component& window, juce::Point<int> screen)
{
    if (! moveOnto(window, screen))
        return false;
    // Button 1 is pressed and then released with no delay, both sent in one flush once the pointer
    // is confirmed over the window.
    button(display, 1, 1, 0);
    button(display, 1, 0, 0);
    flush(display);
    return true;
}

bool PointerEvents::drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps)
{
    if (! moveOnto(window, from))
        return false;
    button(display, 1, 1, 0);
    flush(display);
    for (int k = 1; k <= steps; ++k)
    {
        // Point arithmetic is integer, so from (333, 54) to (393, 54) in 4 steps visits (348, 54),
        // (363, 54), (378, 54) and exactly (393, 54); with steps 0 the loop is skipped, and press
        // and release both land at from.
        const auto at = from + (to - from) * k / steps;
        moveTo(at);
        // Each move reaches the server before the next: the panel sees every step.
        if (! runMessageLoopUntil([&] { return pointerPosition() == at; }))
            return false;
        drainMessageQueue();
    }
    button(display, 1, 0, 0);
    flush(display);
    return true;
}

unsigned long PointerEvents::topLevelUnderPointer() const
{
    unsigned long root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (! queryPointer(display, rootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return 0;
    // child is the root's child holding the pointer, which is a top-level window, or 0 over the
    // bare root; a failed query also gives 0.
    return child;
}

juce::Point<int> PointerEvents::pointerPosition() const
{
    unsigned long root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (! queryPointer(display, rootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return {};
    // Root-relative coordinates are screen coordinates; a failed query gives (0, 0).
    return { rootX, rootY };
}
} // namespace zarqtest
