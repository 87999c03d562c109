/*
 * Computes and applies editor sizes restored from, or reported into, saved state.
 * `editorOpeningSize` clamps a requested unscaled size against the constrainer's minimum, which it
 * treats as the panel's size. `resizeEditor` records that size in the effect and sizes the
 * component to it times the zoom. The restore entry point does this at once on the message thread
 * and posts it from any other thread. The two `MyEditor` members forward to the free functions.
 */
#include "MyRestoredEditorSize.h"

#include "MyEditor.h"

#include "engine/MyEffect.h"

namespace
{
constexpr int largestOpeningWidth = 4000;

void resizeEditor(MyEditor& editor, int width, int height)
{
    const auto size = editorOpeningSize(editor, width, height);
    // The effect keeps the size the editor took, also when it is the one the editor has already.
    if (auto* effect = editor.getEffect())
    {
        effect->editorWidth = size.width;
        effect->editorHeight = size.height;
    }
    const float scale = editor.getScale();
    // The effect keeps the unscaled size; only the component is scaled, truncating. For example,
    // 800 × 500 at zoom 1.5 gives 1200 × 750.
    editor.setSize((int) ((float) size.width * scale), (int) ((float) size.height * scale));
}
} // namespace

MyEditorSize editorOpeningSize(MyEditor& editor, int width, int height)
{
    auto& constrainer = editor.getBoundsConstrainer();
    const int panelWidth = constrainer.getMinimumWidth();
    const int panelHeight = constrainer.getMinimumHeight();
    MyEditorSize size { width, height };
    // An unusable width resets both sides, even a valid height: width 0 or 5000 gives the panel
    // size. Width 600 against a panel 800 wide gives 800.
    if (size.width < 1 || size.width > largestOpeningWidth)
        size = { panelWidth, panelHeight };
    else if (size.width < panelWidth)
        size.width = panelWidth;
    // The height is raised to the minimum only; it has no upper bound.
    if (size.height < panelHeight)
        size.height = panelHeight;
    return size;
}

MyEditorSize requestedEditorSize(juce::AudioProcessorEditor* editor)
{
    auto* kitEditor = dynamic_cast<MyEditor*>(editor);
    // A null editor, or an editor that is not the kit's, reports 0 × 0.
    if (kitEditor == nullptr)
        return {};
    return { kitEditor->getUIWidth(), kitEditor->getUIHeight() };
}

void showRestoredEditorSizeWhenOpen(juce::AudioProcessorEditor* openEditor, int width, int height)
{
    auto* editor = dynamic_cast<MyEditor*>(openEditor);
    if (editor == nullptr)
        return;
    // `setSize` must run on the message thread, so any other thread posts the resize instead.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        resizeEditor(*editor, width, height);
        return;
    }
    // The `SafePointer` skips the resize when the editor closes before the posted call runs. Width
    // and height are captured by value.
    juce::Component::SafePointer<MyEditor> safeEditor(editor);
    juce::MessageManager::callAsync([safeEditor, width, height] {
        if (safeEditor != nullptr)
            resizeEditor(*safeEditor, width, height);
    });
}

void MyEditor::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    const auto size = requestedEditorSize(this);
    width = size.width;
    height = size.height;
}

void MyEditor::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(this, width, height);
}
