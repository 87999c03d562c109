/*
 * Exercises the editor's custom widgets: a text button, an agitation selector button, a VU meter
 * and a shared font. Each test builds a widget, drives it by calling its mouse, menu or keyboard
 * handlers directly, and then checks listener counts, action messages, font sizes or pixel colours
 * from software snapshots. Tests that open popup menus or count repaints first put the widget on
 * the desktop and make it visible. They then pump the message loop with drainMessageQueue or
 * runMessageLoopUntil, because those results arrive asynchronously.
 */
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "MyArialFont.h"
#include "MyJuceSimpleTextButton.h"
#include "MyJuceVuMeter.h"
#include "MySelectAgitButton.h"
#include "MyValueFunctions.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Counts clicks only, so a test can tell one click from a missing or doubled one.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// Keeps every action message in order of arrival, so a test can compare the whole list at once.
struct ActionLog : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { messages.add(message); }
    juce::StringArray messages;
};
} // namespace

TEST(SimpleTextButton, APushButtonFiresOnReleaseEvenOffTheButton)
{
    MyJuceSimpleTextButton button("ok");
    button.setParams("OK", "OK", false, false);
    button.setBounds(0, 0, 60, 16);
    button.setVisible(true);
    ClickCounter counter;
    button.addListener(&counter);

    // The press is inside the 60 by 16 bounds, but the drag and release are at (300, 300), well
    // outside, and the test still expects one click.
    asComponent(button).mouseDown(mouseAt(button, 10, 8, pressed()));
    asComponent(button).mouseDrag(mouseAt(button, 300, 300, pressed()));
    asComponent(button).mouseUp(mouseAt(button, 300, 300));
    EXPECT_EQ(counter.clicks, 1);
}

TEST(SimpleTextButton, APushButtonTriggeredOnPressFiresOncePerPress)
{
    MyJuceSimpleTextButton button("save");
    // With the fourth argument true, a press followed by a release must give exactly one click,
    // not one for each event.
    button.setParams("Save", "Save", false, true);
    button.setBounds(0, 0, 60, 16);
    button.setVisible(true);
    ClickCounter counter;
    button.addListener(&counter);
    asComponent(button).mouseDown(mouseAt(button, 10, 8, pressed()));
    asComponent(button).mouseUp(mouseAt(button, 10, 8));
    EXPECT_EQ(counter.clicks, 1);
}

TEST(SimpleTextButton, AToggleShowsItsOnTextAndColoursWhileOn)
{
    MyJuceSimpleTextButton button("onoff");
    button.setParams("Off", "On", true, true);
    button.textOnColour = juce::Colours::white;
    button.textOffColour = juce::Colours::black;
    button.setBounds(0, 0, 48, 14);
    EXPECT_TRUE(button.getClickingTogglesState());
    EXPECT_FALSE(button.getToggleState());

    auto off = snapshot(button);
    // Column 2 at mid-height sits left of the centred text, so it shows the background rather than
    // glyph pixels.
    EXPECT_EQ(off.getPixelAt(2, 7), juce::Colour(0xFF808080)) << "upColour while off";
    button.setToggleState(true, juce::dontSendNotification);
    auto on = snapshot(button);
    EXPECT_EQ(on.getPixelAt(2, 7), juce::Colour(0xFF555555)) << "downColour while on";

    // Text pixels: the on text is drawn in white, the off text in black.
    auto countWhere = [](const juce::Image& img, auto test) {
        int n = 0;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
                n += test(img.getPixelAt(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(countWhere(on, [](juce::Colour c) { return c.getBrightness() > 0.9f; }), 0);
    // No pixel is bright while the toggle is off, because the off text is black; the dark count
    // below proves that text was drawn.
    EXPECT_EQ(countWhere(off, [](juce::Colour c) { return c.getBrightness() > 0.9f; }), 0);
    EXPECT_GT(countWhere(off, [](juce::Colour c) { return c.getBrightness() < 0.3f; }), 0);
}

TEST(SimpleTextButton, FontHeightIsEightTenthsOfTheButtonUpToFifteen)
{
    MyJuceSimpleTextButton button("b");
    // The height 30 gives 0.8 × 30 = 24, capped at 15; the height 10 below gives 0.8 × 10 = 8,
    // under the cap.
    button.setSize(60, 30);
    EXPECT_FLOAT_EQ(button.getFont().getHeight(), 15.0f);
    button.setSize(60, 10);
    EXPECT_FLOAT_EQ(button.getFont().getHeight(), 8.0f);
}

TEST(SimpleTextButton, HighlightFrameUsesTheHostColourTable)
{
    MyJuceSimpleTextButton button("b");
    button.setBounds(0, 0, 40, 12);
    const juce::Colour table[] = { juce::Colours::red, juce::Colours::cornflowerblue, juce::Colours::lightgreen,
                                   juce::Colours::yellow };
    // Indexes 0 to 3 pick the table colours in order. Pixel (0, 6) lies on the frame's left edge,
    // at half of the 12-pixel height.
    for (short i = 0; i < 4; ++i)
    {
        button.SetControlHighliteInfo(true, i);
        EXPECT_EQ(snapshot(button).getPixelAt(0, 6), table[i]) << i;
    }
    // Index 7 is outside the table, so the colour set by index 3 in the last loop pass must
    // remain.
    button.SetControlHighliteInfo(true, 7);
    EXPECT_EQ(button.highlightColour, juce::Colours::yellow) << "unknown index changes nothing";
    button.SetControlHighliteInfo(false, 0);
    EXPECT_EQ(button.highlightColour, juce::Colours::transparentBlack);
}

TEST(SelectAgitButton, ShowsStateAndGroupOfTheSelectorValue)
{
    MySelectAgitButton button("agit");
    button.setParams("", "", true, false);
    button.setBounds(0, 0, 20, 12);
    struct Case
    {
        float value;
        bool on;
        int group;
        juce::Colour background;
    };
    // Each case pairs a selector value with the on state, group number and background colour it
    // must show. The off cases expect the group colour darkened.
    const Case cases[] = {
        { 1.0f, true, 1, juce::Colours::red },
        { 3.0f / 7.0f, false, 4, juce::Colours::cornflowerblue.darker(0.8f) },
        { 5.0f / 7.0f, true, 3, juce::Colours::green },
        { 1.0f / 7.0f, false, 2, juce::Colours::yellow.darker(0.8f) },
    };
    for (const auto& c : cases)
    {
        button.setValue(c.value);
        EXPECT_EQ(button.getToggleState(), c.on) << c.value;
        EXPECT_EQ(button.agitationNumber, c.group) << c.value;
        EXPECT_FLOAT_EQ(button.getAgitationID(), c.value);
        EXPECT_EQ(snapshot(button).getPixelAt(10, 1), c.background) << c.value;
    }
}

TEST(SelectAgitButton, ChoosingAGroupSendsTheSelectorValueAsAnActionMessage)
{
    MySelectAgitButton button("agit");
    button.setParams("", "", true, false);
    ActionLog log;
    button.addActionListener(&log);
    // Starts on with ID 0. The later choice of group 3 gives 5/7, printed as 0.714286, which is
    // the on, group 3 case above.
    button.setValue(AgitationIDValueFromStateAndID(true, 0));

    // The parameter index has not been set yet, so a choice here must not produce a message; 0 is
    // then the dismissed menu.
    button.menuItemChosen(3); // no parameter yet: no message
    button.parameterIndex = 27;
    button.menuItemChosen(0); // dismissed: nothing
    button.menuItemChosen(3);
    // The message is posted asynchronously, so the queue must be drained before the log is
    // checked.
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(button.agitationNumber, 3);
    EXPECT_TRUE(button.getToggleState()) << "the state stays";
    EXPECT_EQ(log.messages, juce::StringArray { "ChangeAgitation 27 0.714286" });
    button.removeActionListener(&log);
}

TEST(SelectAgitButton, TheMenuOffersTheGroupsWithTheShownOneTicked)
{
    MySelectAgitButton button("agit");
    button.setValue(AgitationIDValueFromStateAndID(false, 1));
    // With three groups, the menu has three items. ID 1 is the second item, so only "Agitation 2"
    // is ticked, and only the unticked items carry an image.
    button.groupCount = 3;
    const auto menu = button.buildMenu();
    juce::PopupMenu::MenuItemIterator it(menu);
    juce::StringArray texts;
    std::vector<bool> ticks, icons;
    while (it.next())
    {
        texts.add(it.getItem().text);
        ticks.push_back(it.getItem().isTicked);
        icons.push_back(it.getItem().image != nullptr);
    }
    EXPECT_EQ(texts, (juce::StringArray { "Agitation 1", "Agitation 2", "Agitation 3" }));
    EXPECT_EQ(ticks, (std::vector<bool> { false, true, false }));
    EXPECT_EQ(icons, (std::vector<bool> { true, false, true }));
}

TEST(SelectAgitButton, CtrlOrRightClickOpensTheMenuAndAPlainClickToggles)
{
    MySelectAgitButton button("agit");
    button.setParams("", "", true, false);
    button.setBounds(200, 200, 20, 12);
    button.addToDesktop(0);
    button.setVisible(true);

    // A ctrl-left press and a right press. Both must open a menu and leave the toggle unchanged.
    const int menuPresses[] = { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier,
                                juce::ModifierKeys::rightButtonModifier };
    for (int mods : menuPresses)
    {
        asComponent(button).mouseDown(mouseAt(button, 5, 5, juce::ModifierKeys(mods)));
        // The call returns true only if a menu was open, which proves this press opened one.
        EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus()) << mods;
        ASSERT_TRUE(drainMessageQueue());
        EXPECT_FALSE(button.getToggleState());
    }

    asComponent(button).mouseDown(mouseAt(button, 5, 5, pressed()));
    asComponent(button).mouseUp(mouseAt(button, 5, 5));
    EXPECT_TRUE(button.getToggleState());
    // A plain click toggles the state and must not leave any menu open.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
}

TEST(SelectAgitButton, TheRealMenuDeliversTheChosenGroup)
{
    MySelectAgitButton button("agit");
    button.setParams("", "", true, false);
    button.parameterIndex = 4;
    button.setBounds(200, 200, 20, 12);
    button.addToDesktop(0);
    button.setVisible(true);
    ActionLog log;
    button.addActionListener(&log);

    asComponent(button).mouseDown(mouseAt(button, 5, 5, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    // The menu window is the newest desktop component; choose the second item by keyboard.
    auto& desktop = juce::Desktop::getInstance();
    // The menu window is read back from the desktop's component list; if the button itself is
    // last, no menu was opened.
    auto* menuWindow = desktop.getComponent(desktop.getNumComponents() - 1);
    ASSERT_NE(menuWindow, &button);
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    // Two down keys and return choose the second item, group 2. The toggle is still off, so the
    // value is 1/7, printed as 0.142857.
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // Waits for the asynchronous menu result to reach the listener before checking it.
    ASSERT_TRUE(runMessageLoopUntil([&] { return log.messages.size() == 1; }));
    EXPECT_EQ(button.agitationNumber, 2);
    EXPECT_EQ(log.messages[0], "ChangeAgitation 4 0.142857") << "off, group 2: 1/7";
    button.removeActionListener(&log);
}

TEST(SelectAgitButton, DeletedWhileItsMenuIsOpenNothingIsCalledBack)
{
    auto button = std::make_unique<MySelectAgitButton>("agit");
    button->parameterIndex = 1;
    button->setBounds(200, 200, 20, 12);
    button->addToDesktop(0);
    button->setVisible(true);
    ActionLog log;
    button->addActionListener(&log);
    asComponent(*button).mouseDown(mouseAt(*button, 5, 5, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    // Lets the menu finish opening before the button is destroyed under it.
    ASSERT_TRUE(drainMessageQueue());
    button.reset();
    // Dismissing the menu after the button is gone must not deliver a choice, so the log stays
    // empty.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_TRUE(log.messages.isEmpty());
}

TEST(VuMeter, ShowsThePictureUpToTheLevelAndARedPeakLine)
{
    juce::Image picture(juce::Image::RGB, 10, 10, true);
    juce::Graphics(picture).fillAll(juce::Colours::lime);
    MyJuceVuMeter meter("vu");
    meter.setImage(picture);
    meter.setBounds(0, 0, 20, 100);
    EXPECT_TRUE(meter.isVertical());

    // With a height of 100, level 0.5 reveals the picture from y = 50 down. Peak 0.8 places the
    // line at 100 × (1 − 0.8) = 20.
    meter.setValues(0.5f, 0.8f);
    const auto image = snapshot(meter);
    EXPECT_EQ(image.getPixelAt(10, 75), juce::Colours::lime) << "lower half visible";
    EXPECT_EQ(image.getPixelAt(10, 30), juce::Colours::black) << "upper half masked";
    // A one-pixel line at y = 20 covers half of rows 19 and 20.
    EXPECT_GE(image.getPixelAt(10, 20).getRed(), 120) << "peak line at y = 20";
    EXPECT_EQ(image.getPixelAt(10, 20).getGreen(), 0);
    EXPECT_EQ(image.getPixelAt(10, 22).getRed(), 0);

    MyJuceVuMeter across("h");
    across.setImage(picture);
    across.setBounds(0, 0, 100, 10);
    EXPECT_FALSE(across.isVertical());
    // A width of 100 makes the meter horizontal. Level 0.3 reveals x below 30, so x = 20 shows
    // lime and x = 60 stays black.
    across.setValues(0.3f, -1.0f);
    const auto h = snapshot(across);
    EXPECT_EQ(h.getPixelAt(20, 5), juce::Colours::lime);
    EXPECT_EQ(h.getPixelAt(60, 5), juce::Colours::black);
}

TEST(VuMeter, UnchangedValuesDoNotRepaint)
{
    struct CountingMeter : MyJuceVuMeter
    {
        using MyJuceVuMeter::MyJuceVuMeter;
        void paint(juce::Graphics& g) override
        {
            ++paints;
            MyJuceVuMeter::paint(g);
        }
        int paints = 0;
    };
    CountingMeter meter("vu");
    meter.setBounds(300, 300, 10, 50);
    meter.addToDesktop(0);
    meter.setVisible(true);
    // Ownership passes to the component through setCachedComponentImage, so the raw pointer is not
    // deleted here.
    auto* requests = new RepaintRequests(meter);
    meter.setCachedComponentImage(requests);

    meter.setValues(0.5f, 0.6f);
    EXPECT_GT(requests->count, 0);
    ASSERT_TRUE(runMessageLoopUntil([&] { return meter.paints > 0; }));
    // The count is taken only after the first change has been painted, so the second identical
    // call is judged on its own requests.
    const int asked = requests->count;
    meter.setValues(0.5f, 0.6f);
    EXPECT_EQ(requests->count, asked);
}

TEST(ArialFont, TheSharedFaceLivesFromTheFirstEffectToTheLastAndAlwaysDraws)
{
    // The count is read relative to its starting value, so earlier users of the face from other
    // tests don't matter.
    const int before = MyArialFont::getUserCount();
    auto first = std::make_unique<TestEffect>();
    auto second = std::make_unique<TestEffect>();
    // Each TestEffect adds one user and releasing it removes one, so the face stays alive while
    // the second effect exists.
    EXPECT_EQ(MyArialFont::getUserCount(), before + 2);
    first.reset();
    EXPECT_EQ(MyArialFont::getUserCount(), before + 1);

    const auto font = MyArialFont::getArialFont(11.0f, true);
    EXPECT_TRUE(font.isBold());
    EXPECT_FLOAT_EQ(font.getHeight(), 11.0f);
    // A positive width for the string shows that the face found has glyphs, whatever its name.
    EXPECT_GT(font.getStringWidthFloat("Gain"), 0.0f) << "a face with glyphs was found";
    const auto name = MyArialFont::getTypeface()->getName();
    EXPECT_TRUE(name == "Arial" || name == "Liberation Sans" || name.isNotEmpty()) << name;

    second.reset();
    // Releasing the last effect brings the count back to where the test began.
    EXPECT_EQ(MyArialFont::getUserCount(), before);
}
