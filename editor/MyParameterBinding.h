#pragma once

#include "MyBoundParameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class MyEditor;
class MyEffect;

/** What ties one widget of a panel to its parameter, as one object per widget: the widget's
    gestures become the effect's change gestures and `setParameterNotifyingHost` writes; the
    refresh sets the widget from the effect without notifying anyone, so it never writes back;
    the host's highlight lights the widget; the host's parameter-under-mouse query finds the
    parameter. The binding reaches the effect only through its editor. It listens to the widget
    from construction to destruction; the widget must outlive it. Message thread only.

    Subclasses bind one kind of widget; MyParameterBindings holds a panel's bindings and runs the
    refresh, the highlight and the query over them. */
class MyParameterBinding
{
public:
    MyParameterBinding(MyEditor& editor, juce::Component& widget, MyBoundParameter parameter);
    virtual ~MyParameterBinding();

    juce::Component& getWidget() const noexcept { return widget; }
    /** The parameter the widget drives now. */
    int getParameterIndex() const { return parameter.current(); }
    /** The parameters whose changed flag calls for a refresh. */
    virtual std::vector<int> getRefreshIndices() const { return { getParameterIndex() }; }

    /** Sets the widget from the effect, notifying nobody. */
    virtual void refresh() = 0;
    /** Runs at every refresh pass, changed flag or not (a progress line that always moves). */
    virtual void refreshAlways() {}
    /** Gives the widget the effect's default value for Alt-click, where it has one. */
    virtual void takeDefault() {}

    /** The host's highlight request for `index`: lights (colour index 0..3) or clears the
        widget when `index` is one of its parameters; true then. */
    bool highlight(int index, bool isHighlighted, short colourIndex);
    /** The parameter the host associates with `component`: ours when it is our widget, else -1. */
    int hostIndexOf(const juce::Component& component) const;

    /** The widget shows no host highlight. */
    MyParameterBinding& withoutHighlight() noexcept
    {
        showsHighlight = false;
        return *this;
    }
    /** The widget answers -1 to the parameter-under-mouse query. */
    MyParameterBinding& withoutHostQuery() noexcept
    {
        answersHost = false;
        return *this;
    }

    /** The widget is enabled exactly while `rule` holds (the effect's channel layout, say), checked
        at every refresh pass and changed only when it differs. */
    MyParameterBinding& enabledWhen(std::function<bool()> rule)
    {
        enabledRule = std::move(rule);
        return *this;
    }
    /** Applies the rule of `enabledWhen`, if any. */
    void refreshEnabled();

protected:
    /** Lights or clears the widget's own highlight frame or mark. */
    virtual void showHighlight(bool isHighlighted, short colourIndex) = 0;

    MyEditor& getEditor() const noexcept { return editor; }
    MyEffect& getEffect() const;
    float getValue() const;
    juce::String getValueText() const;

    /** Change gesture and writes on parameter `index`; nothing for a negative index. */
    void beginGesture(int index) const;
    void write(int index, float value) const;
    void endGesture(int index) const;
    /** One complete gesture on the current parameter: begin, write, end. */
    void writeInGesture(float value) const;

private:
    MyEditor& editor;
    juce::Component& widget;
    MyBoundParameter parameter;
    bool showsHighlight = true;
    bool answersHost = true;
    std::function<bool()> enabledRule;

    JUCE_DECLARE_NON_COPYABLE(MyParameterBinding)
};
