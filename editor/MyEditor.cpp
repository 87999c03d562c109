#include "MyEditor.h"

#include "MyEffect.h"
#include "MyNumeric.h"

#include <cstring>

MyEditor::MyEditor(MyEffect* e) : juce::AudioProcessorEditor(e), effect(e)
{
    editorLookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    previousDefaultLook = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel(editorLookAndFeel.get());

    effect->addChangeListener(this);
    tooltips = std::make_unique<MyHoverTooltips>(*this, 5000);
    scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    effect->initAllParameterChanged(true);
}

MyEditor::~MyEditor()
{
    effect->removeChangeListener(this);

    // Hand the process default back before this look-and-feel goes, so nothing is left pointing
    // at it; the previous default comes back if it still exists.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == editorLookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel(previousDefaultLook.get());
    setLookAndFeel(nullptr);
    editorLookAndFeel.reset();

    tooltips.reset();
    resizeCorner.reset();
}

bool MyEditor::setParameter(long index, juce::String text)
{
    if (!text.containsAnyOf("0123456789"))
    {
        // Nothing to read: keep the value and have every widget shown afresh.
        effect->initAllParameterChanged(true);
        effect->updateEditor();
        return false;
    }
    float value = effect->getIndexedParameterValueFromText((int) index, text);
    value = Clip(0.0f, 1.0f, value);
    effect->setParameterNotifyingHost((int) index, value);
    return true;
}

void MyEditor::IncrParametre(long index)
{
    stepParameter(index, true);
}

void MyEditor::DecrParametre(long index)
{
    stepParameter(index, false);
}

void MyEditor::stepParameter(long index, bool up)
{
    const auto* table = effect->getParameterTable();
    if (table == nullptr)
        return;
    const auto* family = (*table)[(int) index].valueFamily;
    if (family == nullptr || family->stepUp == nullptr || family->stepDown == nullptr)
        return;

    if (effect->GetSyncMode((int) index))
    {
        if (up)
            effect->IncSync((int) index);
        else
            effect->DecSync((int) index);
        return;
    }

    // The label shows at most 17 characters of the value text; the step functions may write
    // up to kMaxValueText characters back.
    char text[kMaxValueText] = {};
    std::strncpy(text, effect->getIndexedParameterText((int) index).toRawUTF8(), 17);

    const bool coarse = juce::ModifierKeys::currentModifiers.isCommandDown();
    const auto& context = effect->getValueContext();
    (up ? family->stepUp : family->stepDown)(text, coarse, context);
    if (const auto value = family->parse(text, context))
        effect->setParameterNotifyingHost((int) index, *value);
}

void MyEditor::setSize(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    juce::Component::setSize(width, height);
}

void MyEditor::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();
    // Tips for the whole window the editor is in, from the first time the pointer enters it.
    tooltips->watchWindowOf(*this);
}

void MyEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateParametersFromFilter();
}

void MyEditor::incrScale()
{
    if (!(scale < 4.0f))
        return;
    scale = scale + 0.1f;
    juce::Desktop::getInstance().setGlobalScaleFactor(scale);
    setSize((int) ((float) effect->editorWidth * scale), (int) ((float) effect->editorHeight * scale));
}

void MyEditor::decrScale()
{
    if (!(scale > 1.0f))
        return;
    scale = scale - 0.1f;
    juce::Desktop::getInstance().setGlobalScaleFactor(scale);
    setSize((int) ((float) effect->editorWidth * scale), (int) ((float) effect->editorHeight * scale));
}

void MyEditor::openWithPanel(juce::Component& panel, juce::Component* ratioComponent)
{
    const int panelWidth = panel.getWidth();
    const int panelHeight = panel.getHeight();

    boundsConstrainer.setMinimumSize(panelWidth, panelHeight);
    boundsConstrainer.setRatioComponent(ratioComponent != nullptr ? ratioComponent : &panel, &panel);

    resizeCorner = std::make_unique<juce::ResizableCornerComponent>(this, &boundsConstrainer);
    addAndMakeVisible(resizeCorner.get());

    if (effect->editorWidth < 1 || effect->editorWidth > 4000)
    {
        effect->editorWidth = panelWidth;
        effect->editorHeight = panelHeight;
    }
    else if (effect->editorWidth < panelWidth)
    {
        effect->editorWidth = panelWidth;
    }
    if (effect->editorHeight < panelHeight)
        effect->editorHeight = panelHeight;

    setSize((int) effect->editorWidth, (int) effect->editorHeight);
    // setSize does nothing when the size is unchanged; place the corner all the same.
    layoutPanel(panel);
}

void MyEditor::layoutPanel(juce::Component& panel)
{
    if (scale > 0.0f)
    {
        // Rounded, not truncated: int(550 / 1.1f) is 499, and the stored size would shrink by a
        // pixel at every zoom step.
        effect->editorWidth = juce::roundToInt((float) getWidth() / scale);
        effect->editorHeight = juce::roundToInt((float) getHeight() / scale);
    }
    panel.setBounds(getLocalBounds());
    if (resizeCorner != nullptr)
    {
        resizeCorner->setBounds(getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
        resizeCorner->toFront(false);
    }
}
