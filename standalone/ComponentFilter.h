#pragma once

#include "ComponentPlayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class StandaloneFilterWindow;

/**
    The main window's content: the player strip above the effect's editor. It forwards the
    strip's action messages to the window, turns the speed slider into a speed, and keeps the
    window and the editor the same size both ways: the editor resizing itself (zoom, its corner)
    resizes the content and so the window; the user resizing the window resizes the editor.
    Message thread only.
*/
class ComponentFilter : public juce::Component,
                        public juce::ActionListener,
                        public juce::ActionBroadcaster,
                        public myComponentPlayerListener
{
public:
    static constexpr int normalPlayerHeight = 60;
    static constexpr int variablePlayerHeight = 80;

    explicit ComponentFilter(juce::AudioProcessor* processor);
    ~ComponentFilter() override;

    void childBoundsChanged(juce::Component* child) override;
    void resized() override;

    void newMode(int mode) override;
    void newVariableSpeed(float sliderValue) override;
    void actionListenerCallback(const juce::String& message) override;

    /** Strip height for a mode: 0 normal, 1 variable speed. */
    void setPlayerHeight(int height);
    int getPlayerHeight() const noexcept { return playerHeight; }
    int getEditorMinWidth() const noexcept { return editorMinWidth; }
    int getEditorMinHeight() const noexcept { return editorMinHeight; }
    ComponentPlayer& getPlayer() noexcept { return player; }
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    juce::AudioProcessor* processor;
    StandaloneFilterWindow* window = nullptr;

private:
    ComponentPlayer player { true };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingFromEditor = false, resizingFromWindow = false;
    int editorMinWidth = 0, editorMinHeight = 0;
    float scale = 1.0f;
    int playerHeight = normalPlayerHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComponentFilter)
};
