#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "MyBoundsConstrainer.h"
#include "MyEditorSizeHook.h"
#include "MyEditorTimerHook.h"
#include "MyHoverTooltips.h"

class MyEffect;

/** Base of every effect editor. It refreshes the panel when the effect broadcasts a change,
    owns the tooltip window (MyHoverTooltips), the default look-and-feel, the resize corner and
    the aspect-lock constrainer, keeps the zoom scale of the standalone applications and sets
    parameters from typed text. The derived editor owns the panel and forwards
    `updateParametersFromFilter`. */
class MyEditor : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public MyEditorTimerHook,
                 public MyEditorSizeHook
{
public:
    explicit MyEditor(MyEffect* effect);
    ~MyEditor() override;

    MyEffect* getEffect() const noexcept { return effect; }

    /** One step of parameter `index` up or down (value labels' drag steps) by its row's family:
        the large step while Ctrl (the command key) is held now. A parameter following the tempo
        steps its note value instead. Parameters without steps are left alone. */
    virtual void IncrParametre(long index);
    virtual void DecrParametre(long index);
    /** Light (colour index 0..3) or clear the host highlight of the controls of `index`. */
    virtual void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) {}
    /** The engine's 50 ms tick while this editor is the effect's active editor. */
    void timerCallback() override {}
    /** Parameter `index` from text the user typed: the effect parses it, the value is clipped to
        0..1 and set notifying the host; true then. Text without a digit is refused (false): the
        parameter keeps its value and the panel's next refresh shows it again. No change gesture
        is opened. */
    virtual bool setParameter(long index, juce::String text);
    /** Editor size that an older program record takes on conversion while the editor is open;
        0 means none. */
    virtual int getUIWidth() { return 0; }
    virtual int getUIHeight() { return 0; }
    /** The effect's state chunk and this editor's size (MyRestoredEditorSize.cpp). */
    void getRequestedEditorSize(int32_t& width, int32_t& height) override;
    void showRestoredEditorSize(int32_t width, int32_t height) override;
    /** The panel's designed size, which the standalone window takes as its minimum; 0 when the
        editor has none (the window then takes the editor's opening size). */
    virtual int getDesignedWidth() const { return 0; }
    virtual int getDesignedHeight() const { return 0; }
    /** Component size, unless `width` or `height` is 0 (then nothing). */
    virtual void setSize(int width, int height);
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    /** Effect editors with aspect-locked resizing return `&boundsConstrainer`. */
    virtual juce::ComponentBoundsConstrainer* getConstrainer() { return nullptr; }
    /** Reads the effect and refreshes every widget of the panel. */
    virtual void updateParametersFromFilter() = 0;

    void paint(juce::Graphics&) override {}
    void parentHierarchyChanged() override;

    /** Zoom by 0.1 up to 4.0 / down to 1.0; sets the process-wide desktop scale and resizes the
        editor to the effect's stored size times the scale. */
    void incrScale();
    void decrScale();
    float getScale() const noexcept { return scale; }

    MyBoundsConstrainer& getBoundsConstrainer() noexcept { return boundsConstrainer; }
    /** The tooltip window, there only while the pointer is over a window of this process. */
    juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltips->getWindow(); }
    juce::ResizableCornerComponent* getResizeCorner() const noexcept { return resizeCorner.get(); }

    /** Side of the square resize corner, pixels. */
    static constexpr int cornerSize = 12;

protected:
    /** The opening sequence every effect editor runs in its constructor after building `panel`
        at its designed size: the constrainer's minimum size and ratio component become the
        panel's, the resize corner is created, and the editor takes the effect's stored size
        (the panel's size when none is stored or it is outside 1..4000; never smaller than the
        panel). The panel must already be a child of the editor. A Shift-resize keeps the
        proportions of `ratioComponent` (a part of the panel) plus the rest of the panel, or of
        the whole panel when it is null. */
    void openWithPanel(juce::Component& panel, juce::Component* ratioComponent = nullptr);
    /** What the derived editor's `resized` does: stores the unscaled size in the effect, sizes
        `panel` to the whole editor and keeps the corner at the bottom-right. */
    void layoutPanel(juce::Component& panel);

    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;
    MyBoundsConstrainer boundsConstrainer;
    std::unique_ptr<MyHoverTooltips> tooltips;
    float scale = 1.0f;
    std::unique_ptr<juce::LookAndFeel_V3> editorLookAndFeel;

private:
    void stepParameter(long index, bool up);

    MyEffect* effect;
    /** The default look-and-feel before this editor's; restored if it still exists. */
    juce::WeakReference<juce::LookAndFeel> previousDefaultLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyEditor)
};
