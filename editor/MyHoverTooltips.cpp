#include "MyHoverTooltips.h"

#include <algorithm>

MyHoverTooltips::MyHoverTooltips(juce::Component& editor, int millisecondsBeforeTipAppears)
    : delayMs(millisecondsBeforeTipAppears)
{
    watch(editor);
}

MyHoverTooltips::~MyHoverTooltips()
{
    for (auto& component : watched)
        if (component != nullptr)
            component->removeMouseListener(this);
    window.reset();
}

void MyHoverTooltips::watch(juce::Component& component)
{
    const auto known = std::find_if(watched.begin(), watched.end(),
                                    [&component](const auto& w) { return w.getComponent() == &component; });
    if (known != watched.end())
        return;
    component.addMouseListener(this, true);
    watched.emplace_back(&component);
}

void MyHoverTooltips::watchWindowOf(juce::Component& editor)
{
    watch(*editor.getTopLevelComponent());
}

void MyHoverTooltips::watchDesktopWindows()
{
    const auto gone = [](const auto& w) { return w.getComponent() == nullptr; };
    watched.erase(std::remove_if(watched.begin(), watched.end(), gone), watched.end());
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* component = desktop.getComponent(i); component != nullptr && component != window.get())
            watch(*component);
}

void MyHoverTooltips::mouseEnter(const juce::MouseEvent&)
{
    if (window == nullptr)
        window = std::make_unique<juce::TooltipWindow>(nullptr, delayMs);
    watchDesktopWindows();
}

void MyHoverTooltips::mouseExit(const juce::MouseEvent& e)
{
    // The mouse source already points at what the pointer entered: nothing of this process when
    // it left for another program's window, the bare desktop or (for a moment) another window of
    // this process, whose enter follows at once. A window opened since the last enter (a dialog
    // the editor opened) is watched from here, before that enter.
    if (e.source.getComponentUnderMouse() == nullptr)
        window.reset();
    watchDesktopWindows();
}
