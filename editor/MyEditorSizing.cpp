/*
 * Passes the editor size a state chunk stores between the chunk and an open MyEditor. The asked
 * size comes from getUIWidth and getUIHeight; a restored size is multiplied by the editor's zoom
 * and applied at once on the message thread, or posted there otherwise.
 */
#include "MyEditorSizing.h"

#include "MyEditor.h"

namespace
{
void resize(MyEditor& editor, int32_t width, int32_t height)
{
    const float scale = editor.getScale();
    // For example, 400 x 300 at scale 1.5 becomes 600 x 450, with the products truncated. A 0
    // width or height leaves the editor as it is, since MyEditor::setSize ignores it.
    editor.setSize((int) ((float) width * scale), (int) ((float) height * scale));
}
} // namespace

void MyEditorSizing::requestedSize(juce::AudioProcessorEditor* active, int32_t& width, int32_t& height)
{
    auto* editor = dynamic_cast<MyEditor*>(active);
    width = editor != nullptr ? (int32_t) editor->getUIWidth() : 0;
    height = editor != nullptr ? (int32_t) editor->getUIHeight() : 0;
}

void MyEditorSizing::showRestoredSize(juce::AudioProcessorEditor* active, int32_t width, int32_t height)
{
    auto* editor = dynamic_cast<MyEditor*>(active);
    if (editor == nullptr)
        return;
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        resize(*editor, width, height);
        return;
    }
    // The editor may close before the posted call runs; the SafePointer then reads null and the
    // resize is skipped.
    juce::Component::SafePointer<MyEditor> safeEditor(editor);
    juce::MessageManager::callAsync([safeEditor, width, height] {
        if (safeEditor != nullptr)
            resize(*safeEditor, width, height);
    });
}
