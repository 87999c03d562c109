// Decides once per process whether views should render through OpenGL. probe returns false when
// ZARQ_NO_OPENGL holds a non-zero number. On Linux and BSD it also needs an X display, the GLX
// extension, a double-buffered 8-bit RGBA window configuration, and a renderer that is not a known
// software rasterizer. The renderer is identified by making a one-pixel pbuffer context current
// and reading its name. Other platforms answer true.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "MyOpenGLSupport.h"

#if JUCE_LINUX || JUCE_BSD
 #include <GL/gl.h>
 #include <GL/glx.h>
#endif

namespace
{
#if JUCE_LINUX || JUCE_BSD
/** True when the display's OpenGL is a software rasterizer (a virtual display's, or a machine
    without a driver): rendering a view through it costs far more than JUCE's own painting. The
    renderer is read from a throwaway one-pixel context. The caller holds the X lock. */
bool rendersInSoftware(::Display* display)
{
    // Only an RGBA pbuffer configuration is needed here, since the probing context never draws to
    // a window.
    const int attributes[] = { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, None };
    int count = 0;
    auto* configs = glXChooseFBConfig(display, juce::X11Symbols::getInstance()->xDefaultScreen(display), attributes, &count);
    // No matching configuration counts as software, so views fall back to JUCE's own painting.
    if (configs == nullptr)
        return true;
    // The first configuration handle is kept by value so it stays usable after the list is freed.
    const auto config = configs[0];
    juce::X11Symbols::getInstance()->xFree(configs);
    if (count < 1)
        return true;

    const int size[] = { GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None };
    const auto pbuffer = glXCreatePbuffer(display, config, size);
    // The last argument asks GLX for a direct context.
    auto* context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    if (pbuffer == 0 || context == nullptr)
    {
        if (context != nullptr)
            glXDestroyContext(display, context);
        if (pbuffer != 0)
            glXDestroyPbuffer(display, pbuffer);
        return true;
    }

    // The context and drawables current on this thread are saved so they can be restored once the
    // renderer name has been read.
    auto* previousContext = glXGetCurrentContext();
    const auto previousDraw = glXGetCurrentDrawable();
    const auto previousRead = glXGetCurrentReadDrawable();
    juce::String renderer;
    if (glXMakeContextCurrent(display, pbuffer, pbuffer, context))
        if (const auto* name = glGetString(GL_RENDERER))
            renderer = juce::String(reinterpret_cast<const char*>(name));
    glXMakeContextCurrent(display, previousDraw, previousRead, previousContext);
    glXDestroyContext(display, context);
    glXDestroyPbuffer(display, pbuffer);

    const auto lower = renderer.toLowerCase();
    // An empty name, from a context that could not be made current or reported nothing, also
    // counts as software.
    return renderer.isEmpty() || lower.contains("llvmpipe") || lower.contains("softpipe") || lower.contains("swrast")
           || lower.contains("software rasterizer");
}
#endif

bool probe()
{
    // Any non-zero integer, such as 1, turns OpenGL off; an unset or non-numeric value reads as 0
    // and lets the probe continue.
    if (juce::SystemStats::getEnvironmentVariable("ZARQ_NO_OPENGL", {}).getIntValue() != 0)
        return false;

#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;

    // The X lock is held through every GLX call that follows, including those in
    // rendersInSoftware, which requires it.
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
    // count stays 0 when no configuration matches, and the costlier renderer check runs only when
    // one does.
    return count > 0 && ! rendersInSoftware(display);
#else
    return true;
#endif
}
} // namespace

bool MyOpenGLSupport::canCreateContext()
{
    // The function-local static runs probe on the first call only; every later call returns the
    // stored answer.
    static const bool available = probe();
    return available;
}
