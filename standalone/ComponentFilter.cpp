#include "ComponentFilter.h"

#include "MyEditor.h"
#include "PlayerMessageValues.h"
#include "StandaloneFilterWindow.h"

ComponentFilter::ComponentFilter(juce::AudioProcessor* p) : processor(p)
{
    editor.reset(processor->createEditorIfNeeded());
    jassert(editor != nullptr);
    addAndMakeVisible(editor.get());

    // The designed size is the minimum; an editor without one is held at its opening size.
    editorMinWidth = editor->getWidth();
    editorMinHeight = editor->getHeight();
    if (auto* ours = dynamic_cast<MyEditor*>(editor.get()); ours != nullptr && ours->getDesignedWidth() > 0)
    {
        editorMinWidth = ours->getDesignedWidth();
        editorMinHeight = ours->getDesignedHeight();
    }

    player.setSize(editor->getWidth(), playerHeight);
    player.addActionListener(this);
    player.componentPlayerListener = this;
    addAndMakeVisible(player);

    editor->setTopLeftPosition(0, playerHeight);
    setSize(editor->getWidth(), playerHeight + editor->getHeight());
}

ComponentFilter::~ComponentFilter()
{
    player.componentPlayerListener = nullptr;
    player.removeActionListener(this);
    // The effect must no longer point to the editor it is about to lose.
    if (editor != nullptr)
        processor->editorBeingDeleted(editor.get());
    editor.reset();
}

void ComponentFilter::childBoundsChanged(juce::Component* child)
{
    if (resizingFromWindow || child != editor.get())
        return;
    resizingFromEditor = true;
    scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    setSize((int) ((float) editor->getWidth() / scale),
            (int) ((float) playerHeight + (float) editor->getHeight() / scale));
    if (resizingFromEditor) // no resized() came: the size did not change
    {
        player.setSize(editor->getWidth(), playerHeight);
        resizingFromEditor = false;
    }
}

void ComponentFilter::resized()
{
    if (resizingFromEditor)
    {
        player.setSize(editor->getWidth(), playerHeight);
        resizingFromEditor = false;
        return;
    }
    if (getPeer() == nullptr || editor == nullptr)
        return;
    // The content's own size, in the same units as the editor's: the window's peer also holds
    // the menu bar and is measured in physical pixels.
    resizingFromWindow = true;
    const int width = getWidth();
    const int height = getHeight() - playerHeight;
    if (auto* ours = dynamic_cast<MyEditor*>(editor.get()))
        ours->setSize(width, height);
    else if (width > 0 && height > 0)
        editor->setSize(width, height);
    player.setSize(width, playerHeight);
    resizingFromWindow = false;
}

void ComponentFilter::setPlayerHeight(int height)
{
    playerHeight = height;
    player.setSize(editor->getWidth(), playerHeight);
    editor->setTopLeftPosition(0, playerHeight);
    resizingFromEditor = true; // the editor keeps its size
    setSize(editor->getWidth(), playerHeight + editor->getHeight());
    resizingFromEditor = false;
}

void ComponentFilter::newMode(int mode)
{
    if (window != nullptr)
        window->newMode(mode);
}

void ComponentFilter::newVariableSpeed(float sliderValue)
{
    if (window == nullptr)
        return;
    const bool shift = juce::ModifierKeys::getCurrentModifiers().isShiftDown();
    window->setVariableSpeed(PlayerMessageValues::speedFromSlider(sliderValue, shift));
}

void ComponentFilter::actionListenerCallback(const juce::String& message)
{
    sendActionMessage(message);
}
