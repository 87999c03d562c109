// A panel written as the kit asks, on a test effect with a parameter table of the shape every
// effect has: its widget table stacks, places and binds each widget, the shared widgets take
// their parameters from the table, and the kit's editor shell opens it.

#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "TableTestEffect.h"
#include "TolerantXErrors.h"

#include "MyEffectPanel.h"
#include "MyJuceSlider2D.h"
#include "MyPanelEditor.h"
#include "MySlider2DBinding.h"
#include "ZarqImages.h"
#include "ZarqParameter.h"
#include "engine/CommonParameterRows.h"
#include "engine/ValueFamilies.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zarqtest;
using namespace MyLayout;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

/** Indices of the table below: the rows every effect has, around two sound rows and a pad. */
enum Index
{
    preset,
    superSlider,
    interSpeed,
    gain,
    delay,
    padX,
    padY,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    gainAgit,
    delayAgit,
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count
};

const ParameterTable& table()
{
    using namespace commonRows;
    static const ParameterTable t{ joinRows({
        programControlRows(),
        {
            row("Gain").def(0.5f).family(families::perCent).inRecord(),
            row("Delay").def(0.25f).family(families::perCent).syncMs().inRecord(),
            row("X").def(0.5f).family(families::perCent).inRecord(),
            row("Y").def(0.5f).family(families::perCent).inRecord(),
        },
        agitationGroup1Rows(),
        { agitationSelector("Gain Agit", gain), agitationSelector("Delay Agit", delay) },
        agitationGroups234Rows(),
    }) };
    return t;
}

class TablePanel;

/** The test effect with the table above. */
class TableEffect : public TableTestEffect
{
public:
    TableEffect() : TableTestEffect(table())
    {
        for (int i = TestEffect::numParams; i < count; ++i)
            addParameter(new ZarqParameter(*this, i));
    }
    // The most derived class stops the engine's threads before anything is torn down.
    ~TableEffect() override { stopBackgroundActivity(); }

    juce::AudioProcessorEditor* createEditor() override;
    void storeProgramValue(int, float) override {}
};

/** A panel as an effect writes one: its design, its table and nothing else. */
class TablePanel : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 400;
    static constexpr int designedHeight = 300;

    using MyEffectPanel::MyEffectPanel;
    static Design design()
    {
        Design d("TablePanel", designedWidth, designedHeight, "zqx", ZarqImages::tolvaneTitle_png,
                 ZarqImages::tolvaneTitle_pngSize, { W / 2 - 82, H - 36, 165, 23 });
        d.pictureKnobs = true;
        return d;
    }

    using MyEffectPanel::rowOf;

    MyWidget<juce::Component> face, labels;
    MyWidget<MyJuceSlider> gainSlider, delaySlider;
    MyWidget<MyJuceLabel> gainLabel, delayLabel;
    MyWidget<juce::Label> gainCaption;
    MyWidget<MySelectAgitButton> gainSelector, delaySelector;
    MyWidget<MyJuceSlider2D> pad;

private:
    void addWidgets(MyWidgetTable& t) override
    {
        t.lightFrame(face, "face", { 1, 1, W - 100, H - 96 });
        t.presetStrip();
        t.interpolationControls();
        t.superPreset();
        t.superSlider();
        t.caption(gainCaption, "gain", { 5, 10, 30, 14 }, gain);
        t.slider(gainSlider, "output gain", gain, { 40, 10, W - 200, 14 });
        t.value(gainLabel, "output gain", gain, { W - 155, 10, 40, 14 });
        t.selector(gainSelector, gain, { W - 112, 10, 8, 14 });
        t.verticalSlider(delaySlider, "delay", delay, { 10, 30, 12, scaled(H - 96, 0.5f) });
        t.darkFrame(labels, "labels", { W / 2 - 30, 30, 60, 20 });
        t.value(delayLabel, "delay", delay, { W / 2 - 25, 33, 50, 14 });
        t.selector(delaySelector, delay, { W / 2 + 26, 33, 8, 14 });
        t.pad(pad, std::make_unique<MyJuceSlider2D>("pad"), "pad", padX, padY, { 40, 60, W - 200, H - 180 });
        t.fileButtons();
        t.agitationControls();
        t.logoButton(false);
        t.midiPanel();
        t.groupSelector();
        t.midiAndOscButtons({});
        t.historyButtons();
        t.manualButton();
        t.oscPanel();
    }
};

using TableEditor = MyPanelEditor<TablePanel>;

juce::AudioProcessorEditor* TableEffect::createEditor()
{
    return TableEditor::create(*this);
}

struct TablePanelTest : ::testing::Test
{
    void SetUp() override
    {
        installTolerantXErrorHandler();
        editor.reset(dynamic_cast<TableEditor*>(effect.createEditorIfNeeded()));
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override { editor.reset(); }

    TablePanel& panel() { return editor->getPanel(); }

    TableEffect effect;
    std::unique_ptr<TableEditor> editor;
};
} // namespace

TEST_F(TablePanelTest, TheTableStacksItsWidgetsInOrderAndPlacesThemByTheirFormulasAtAnySize)
{
    auto& p = panel();
    // Bottom to top as listed: the face first of all, then the rows and the pad one on the other.
    EXPECT_EQ(p.getIndexOfChildComponent(p.face.get()), 0);
    const std::vector<juce::Component*> rows = { p.gainCaption.get(),  p.gainSlider.get(),    p.gainLabel.get(),
                                                 p.gainSelector.get(), p.delaySlider.get(),   p.labels.get(),
                                                 p.delayLabel.get(),   p.delaySelector.get(), p.pad.get() };
    for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_EQ(p.getIndexOfChildComponent(rows[k]), p.getIndexOfChildComponent(rows[k - 1]) + 1) << k;
    // The shared widgets stand where the table names them: the preset strip before the rows, the
    // OSC panel last of all.
    EXPECT_LT(p.getIndexOfChildComponent(p.superSlider.get()), p.getIndexOfChildComponent(p.gainCaption.get()));
    EXPECT_EQ(p.getIndexOfChildComponent(p.oscPanel.get()), p.getNumChildComponents() - 1);

    struct Placed
    {
        juce::Component* widget;
        juce::Rectangle<int> at400x300, at601x451;
    };
    // (300 - 96) x 0.5 = 102; (451 - 96) x 0.5 = 177.5, to the even 178; 601 / 2 = 300.
    const Placed placed[] = {
        { p.face.get(), { 1, 1, 300, 204 }, { 1, 1, 501, 355 } },
        { p.gainSlider.get(), { 40, 10, 200, 14 }, { 40, 10, 401, 14 } },
        { p.delaySlider.get(), { 10, 30, 12, 102 }, { 10, 30, 12, 178 } },
        { p.delayLabel.get(), { 175, 33, 50, 14 }, { 275, 33, 50, 14 } },
        { p.delaySelector.get(), { 226, 33, 8, 14 }, { 326, 33, 8, 14 } },
        { p.pad.get(), { 40, 60, 200, 120 }, { 40, 60, 401, 271 } },
        // A shared widget, placed by the kit.
        { p.presets.get(), { 319, 6, 50, 144 }, { 520, 6, 50, 144 } },
    };
    for (bool enlarged : { false, true })
    {
        editor->setSize(enlarged ? 601 : 400, enlarged ? 451 : 300);
        for (const auto& c : placed)
            EXPECT_EQ(c.widget->getBounds(), enlarged ? c.at601x451 : c.at400x300)
                << c.widget->getName() << (enlarged ? " enlarged" : "");
    }
}

TEST_F(TablePanelTest, EachWidgetDrivesWhatTheParameterTableSaysOfItsParameter)
{
    auto& p = panel();
    // A value label follows the tempo where its parameter's row can.
    EXPECT_TRUE(p.delayLabel->isSyncable());
    EXPECT_FALSE(p.gainLabel->isSyncable());
    // A selector drives the selector the table files its parameter under.
    EXPECT_EQ(editor->getControlParameterIndex(*p.gainSelector), gainAgit);
    EXPECT_EQ(editor->getControlParameterIndex(*p.delaySelector), delayAgit);
    EXPECT_EQ(editor->getControlParameterIndex(*p.gainLabel), gain);
    // The row of a parameter is what the table listed with it.
    EXPECT_EQ(p.rowOf(gain).slider, p.gainSlider.get());
    EXPECT_EQ(p.rowOf(gain).caption, p.gainCaption.get());
    EXPECT_EQ(p.rowOf(delay).agit, p.delaySelector.get());
    EXPECT_EQ(p.rowOf(delay).caption, nullptr);
    EXPECT_EQ(p.rowOf(padX).slider, nullptr);

    // The shared widgets find their parameters in the table by what the rows are.
    struct Case
    {
        juce::Component* widget;
        int index;
    };
    const Case shared[] = {
        { p.presets.get(), preset },
        { p.superSlider.get(), superSlider },
        { p.interSpeedSlider.get(), interSpeed },
        { p.loadSpeedButton.get(), loadSpeed },
        { p.agitDepthKnob.get(), agitation1Ampl },
        { p.agitSpeedLabel.get(), agitation1Speed },
        { p.agitationButton.get(), agitation },
    };
    for (const auto& c : shared)
        EXPECT_EQ(editor->getControlParameterIndex(*c.widget), c.index) << c.widget->getName();

    // The knobs follow the group chosen in the selector: the third group's rows.
    effect.setAgitationGroup(2);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitDepthKnob), agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitSpeedKnob), agitation3Speed);
}

TEST_F(TablePanelTest, TheGroundPaintsLightAndDarkFramesBeforeTheWidgetsAndAHighlightShowsAHiddenPanel)
{
    auto& p = panel();
    const auto image = p.createComponentSnapshot(p.getLocalBounds());
    // The light face is the frame less a pixel on every side; the dark frame is black where no
    // widget covers it.
    EXPECT_EQ(image.getPixelAt(p.face->getX() + 3, p.face->getBottom() - 3), juce::Colour(0xFFEDEDED));
    EXPECT_EQ(image.getPixelAt(p.labels->getX() + 1, p.labels->getY() + 1), juce::Colours::black);

    p.setVisible(false);
    editor->SetControlHighliteInfo(gain, 1, 0);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.gainLabel->getHighlightColour(), juce::Colours::red);
}
