#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "MyOpenGLSupport.h"

#if JUCE_LINUX || JUCE_BSD
 #include <GL/glx.h>
#endif

namespace
{
bool probe()
{
    if (juce::SystemStats::getEnvironmentVariable("ZARQ_NO_OPENGL", {}).getIntValue() != 0)
        return false;

#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock xLock;
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        return false;

    // The attributes JUCE's context asks for at the least: a double-buffered RGBA window.
    const int attributes[] = { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True,
                               GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RED_SIZE, 8,
                               GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None };
    int count = 0;
    auto* configs = glXChooseFBConfig(display, juce::X11Symbols::getInstance()->xDefaultScreen(display), attributes, &count);
    if (configs != nullptr)
        juce::X11Symbols::getInstance()->xFree(configs);
    return count > 0;
#else
    return true;
#endif
}
} // namespace

bool MyOpenGLSupport::canCreateContext()
{
    static const bool available = probe();
    return available;
}
