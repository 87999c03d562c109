// The tag after the family logo on every built plug-in's panel, read back from the screen: it
// says what the build takes, "MONO" on the builds with one input channel, "STEREO" on the others.

#include "EditorHosting.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"
#include "XScreenGrab.h"

#include "MyPanelBackground.h"
#include "ZarqImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace panelBadgeHosting
{
using namespace zarqtest;

const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

/** Where a panel of height `h` draws the tag. */
juce::Rectangle<int> badgeArea(int h)
{
    return { 130, h - 18, 31, 14 };
}

/** The tag's corner of a panel's ground as the panel paints it with `badge`. */
juce::Image groundWith(const juce::Image& badge)
{
    constexpr int w = 600, h = 60;
    juce::Image ground(juce::Image::RGB, w, h, true);
    {
        juce::Graphics g(ground);
        const auto logo = juce::ImageCache::getFromMemory(ZarqImages::tolvaneFamily_png,
                                                          ZarqImages::tolvaneFamily_pngSize);
        const juce::Image none;
        MyPanelBackground::paint(g, w, h, { logo, none, {}, none, badge });
    }
    return ground.getClippedImage(badgeArea(h)).createCopy();
}

const juce::Image& monoTag()
{
    static const auto image = groundWith(
        juce::ImageCache::getFromMemory(ZarqImages::tolvaneMonoBadge_png, ZarqImages::tolvaneMonoBadge_pngSize));
    return image;
}

const juce::Image& stereoTag()
{
    static const auto image = groundWith(
        juce::ImageCache::getFromMemory(ZarqImages::tolvaneBadge_png, ZarqImages::tolvaneBadge_pngSize));
    return image;
}

/** Mean difference of the colour components, 0..255; large when the sizes differ. */
double distance(const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || a.getBounds() != b.getBounds())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen())
                   + std::abs(p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * a.getWidth() * a.getHeight());
}

struct Panel
{
    PluginBuild build;
    bool oneInput;
};

std::vector<Panel> panels()
{
    const auto vst3 = [](const char* product, bool oneInput) {
        return Panel { { product, [product] { return loadVst3(product); } }, oneInput };
    };
    const auto lv2 = [](const char* what, const char* product, bool oneInput) {
        return Panel { { what, [product] { return loadLv2(lv2UriFor(product)); } }, oneInput };
    };
    return {
        vst3("Zarq Tolvane Stereo", false), vst3("Zarq Rastrel", false),     vst3("Zarq Vrek Stereo", false),
        vst3("Zarq Vrek", true),            vst3("Zarq Belvox Stereo", false), vst3("Zarq Vantrel", false),
        vst3("Zarq Vantrel Stereo", false), vst3("Zarq Kaleida", true),      vst3("Zarq Kaleida Stereo", false),
        vst3("Zarq Lumeria Stereo", false), vst3("Zarq Vantrel Mono", true), vst3("Zarq Lumeria", true),
        vst3("Zarq Lumeria Mono", true),    vst3("Zarq Stilmo", true),       vst3("Zarq Stilmo Stereo", false),
        lv2("Zarq Stilmo LV2", "Zarq Stilmo", true), lv2("Zarq Lumeria Stereo LV2", "Zarq Lumeria Stereo", false),
    };
}

TEST(PanelBadgeHosting, EveryPanelsTagSaysWhetherItsBuildTakesOneInputChannelOrTwo)
{
    XScreenGrab screen;
    if (! screen.available())
        GTEST_SKIP() << "no display to read back";
    // The two tags tell apart clearly; a panel shows its own within what scaling may blur.
    ASSERT_GT(distance(monoTag(), stereoTag()), 10.0);

    for (const auto& panel : panels())
    {
        auto plugin = panel.build.load();
        ASSERT_NE(plugin, nullptr) << panel.build.what;
        auto editor = showEditor(*plugin, { 40, 40 }, 300);
        ASSERT_NE(editor, nullptr) << panel.build.what;

        const auto& expected = panel.oneInput ? monoTag() : stereoTag();
        const auto& other = panel.oneInput ? stereoTag() : monoTag();
        juce::Image shown;
        const bool seen = runMessageLoopUntil([&] {
            shown = screen.grab(badgeArea(editor->getHeight()) + editor->getScreenPosition());
            return distance(shown, expected) < 2.0;
        });
        EXPECT_TRUE(seen) << panel.build.what << ": " << distance(shown, expected) << " from its own tag, "
                          << distance(shown, other) << " from the other";
    }
}
} // namespace panelBadgeHosting
