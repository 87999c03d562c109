/*
 * Builds an editor whose only content is an empty panel component of the designed size. It opens
 * and lays out that panel through the base editor's rules, and has no parameters to update.
 */
#include "MyPlaceholderEditor.h"

#include "MyEditor.h"

namespace
{
class PlaceholderEditor final : public MyEditor
{
public:
    PlaceholderEditor(MyEffect* effect, int width, int height) : MyEditor(effect)
    {
        // The panel gets its designed size before it is added and handed to `openWithPanel`.
        panel.setSize(width, height);
        addAndMakeVisible(panel);
        openWithPanel(panel);
    }

    void resized() override { layoutPanel(panel); }
    void updateParametersFromFilter() override {}

private:
    juce::Component panel;
};
} // namespace

MyEditor* makePlaceholderEditor(MyEffect* effect, int designedWidth, int designedHeight)
{
    // Allocated with `new`; the caller owns the returned editor.
    return new PlaceholderEditor(effect, designedWidth, designedHeight);
}
