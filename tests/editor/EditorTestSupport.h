#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace zarqtest
{
/** A mouse event on `c` at (x, y) with `mods` (add juce::ModifierKeys::leftButtonModifier for a
    pressed button), as the component would receive it from the main mouse source. */
inline juce::MouseEvent mouseAt(juce::Component& c, float x, float y, juce::ModifierKeys mods = {})
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> pos(x, y);
    return juce::MouseEvent(source, pos, mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f,
                            0.0f, 0.0f, &c, &c, now, pos, now, 1, false);
}

inline juce::ModifierKeys pressed(int extra = 0)
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | extra);
}

inline juce::MouseWheelDetails wheel(float dx, float dy, bool reversed = false)
{
    juce::MouseWheelDetails w;
    w.deltaX = dx;
    w.deltaY = dy;
    w.isReversed = reversed;
    w.isSmooth = false;
    w.isInertial = false;
    return w;
}

/** A mouse event on `c` at `pos` during a drag whose press was at `down`. */
inline juce::MouseEvent mouseDragAt(juce::Component& c, juce::Point<float> down, juce::Point<float> pos,
                                    juce::ModifierKeys mods)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, pos, mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c,
                            &c, now, down, now, 1, down != pos);
}

/** Press and release at (x, y) with the extra modifier flags `extra`. */
inline void clickAt(juce::Component& c, float x, float y, int extra = 0)
{
    c.mouseDown(mouseAt(c, x, y, pressed(extra)));
    c.mouseUp(mouseAt(c, x, y, juce::ModifierKeys(extra)));
}

/** Press at `from`, drag through each point of `path`, release at the last. */
inline void dragAlong(juce::Component& c, juce::Point<float> from, std::initializer_list<juce::Point<float>> path)
{
    c.mouseDown(mouseDragAt(c, from, from, pressed()));
    auto last = from;
    for (auto p : path)
    {
        c.mouseDrag(mouseDragAt(c, from, p, pressed()));
        last = p;
    }
    c.mouseUp(mouseDragAt(c, from, last, {}));
}

/** Sets the modifier keys the widgets read as "current" for the scope of a test step. */
struct ScopedModifiers
{
    explicit ScopedModifiers(int flags) : saved(juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(flags);
    }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = saved; }
    juce::ModifierKeys saved;
};

/** Records what a slider listener hears: "start", "value", "end". */
struct RecordingListener : juce::Slider::Listener
{
    void sliderValueChanged(juce::Slider*) override { events.push_back("value"); }
    void sliderDragStarted(juce::Slider*) override { events.push_back("start"); }
    void sliderDragEnded(juce::Slider*) override { events.push_back("end"); }
    int count(const std::string& what) const
    {
        int n = 0;
        for (auto& e : events)
            n += e == what ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
};

/** Calls mouse handlers that a widget class keeps protected, through its public Component face. */
inline juce::Component& asComponent(juce::Component& c)
{
    return c;
}

/** Pixel colour of a component painted in software. */
inline juce::Colour pixelOf(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}

/** Counts the repaints a component asks for, as it asks for them: when they get painted depends
    on the window system (an expose can paint the window again at any time). Give it to the
    component with setCachedComponentImage, which takes ownership; the component must be visible. */
struct RepaintRequests : juce::CachedComponentImage
{
    explicit RepaintRequests(juce::Component& c) : owner(c) {}
    void paint(juce::Graphics& g) override { owner.paintEntireComponent(g, false); }
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}
    juce::Component& owner;
    int count = 0;
};

/** Paints `c` in software (what a screenshot shows), at scale 1. */
inline juce::Image snapshot(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}
/** Sets the locale variables for one scope. */
struct ScopedLocale
{
    ScopedLocale(const char* all, const char* messages, const char* lang)
    {
        for (auto* name : names)
        {
            const char* v = std::getenv(name);
            saved.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        }
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~ScopedLocale()
    {
        for (size_t i = 0; i < 3; ++i)
            set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    static void set(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    const char* names[3] = { "LC_ALL", "LC_MESSAGES", "LANG" };
    std::vector<std::optional<std::string>> saved;
};
} // namespace zarqtest
