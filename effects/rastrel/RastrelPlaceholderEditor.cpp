/*
 * Supplies a bare editor that holds an empty component at the designed 580 x 377 size. The base
 * class's layoutPanel places it on each resize, and updates from the effect do nothing.
 */
#include "RastrelPlaceholderEditor.h"

#include "editor/MyEditor.h"

namespace
{
constexpr int designedWidth = 580;
constexpr int designedHeight = 377;

class PlaceholderEditor final : public MyEditor
{
public:
    explicit PlaceholderEditor(MyEffect* effect) : MyEditor(effect)
    {
        panel.setSize(designedWidth, designedHeight);
        addAndMakeVisible(panel);
        openWithPanel(panel);
    }

    void resized() override { layoutPanel(panel); }
    void updateParametersFromFilter() override {}

private:
    juce::Component panel;
};
} // namespace

MyEditor* makeRastrelPlaceholderEditor(MyEffect* effect)
{
    return new PlaceholderEditor(effect);
}
