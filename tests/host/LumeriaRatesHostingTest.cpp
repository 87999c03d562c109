// Zarq Lumeria Stereo, Zarq Lumeria and Zarq Lumeria Mono at host rates from 22.05 to 192 kHz:
// the band that the Low and High texts name sounds where it sounds at 44.1 kHz, measured from what
// the built VST3 and LV2 bundles render, passing and rejecting.

#include "HostTestSupport.h"
#include "PluginLoader.h"
#include "lumeria/dsp/HalfPowerEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr double referenceRate = 44100.0;
const double otherRates[] = { 22050.0, 32000.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

/** A band as a host sets it: the texts of its edges and the Pass/Reject switch. */
struct Band
{
    const char* low;
    const char* high;
    bool reject;
};
const Band bands[] = {
    { "300 Hz", "4000 Hz", false },  { "300 Hz", "4000 Hz", true }, // the default program's edges
    { "100 Hz", "1000 Hz", false },  { "100 Hz", "1000 Hz", true },  { "1000 Hz", "8000 Hz", false },
    { "1000 Hz", "8000 Hz", true },  { "3000 Hz", "15000 Hz", false }, { "3000 Hz", "15000 Hz", true },
};

/** The product's parameters of one band: High, Low and Pass/Reject of each channel. */
struct Channel
{
    const char* high;
    const char* low;
    const char* reject;
};
const Channel stereoChannels[] = { { "L High", "L Low", "L Pass/Reject" }, { "R High", "R Low", "R Pass/Reject" } };
const Channel monoChannel[] = { { "High", "Low", "Pass/Reject" } };

struct Product
{
    const char* name;
    int channels;
    const Channel* parameters;
};

juce::AudioProcessorParameter* named(juce::AudioPluginInstance& plugin, const char* name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName(64) == name)
            return p;
    return nullptr;
}

/** Whether `plugin` has every parameter of the product's bands. */
bool hasTheBandParameters(juce::AudioPluginInstance& plugin, const Product& product)
{
    for (int c = 0; c < product.channels; ++c)
        for (const char* name : { product.parameters[c].high, product.parameters[c].low, product.parameters[c].reject })
            if (named(plugin, name) == nullptr)
                return false;
    return true;
}

/** A band's values, as the product's VST3 at `rate` reads its texts. */
struct Values
{
    float low, high;
};

std::unique_ptr<juce::AudioPluginInstance> loaded(const Product& product, bool lv2, double rate)
{
    constexpr int block = 512;
    return zarqtest::preparedOffline(lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(product.name), rate, block)
                                         : zarqtest::loadVst3(product.name, rate, block),
                                     rate, block);
}

/** The values of every band's texts at `rate`, from the VST3, which also shows each text back
    (JUCE's LV2 hosting reads no texts: the LV2 build takes the same values). */
std::vector<Values> valuesOfTexts(const Product& product, double rate)
{
    auto plugin = loaded(product, false, rate);
    if (plugin == nullptr)
        return {};
    if (! hasTheBandParameters(*plugin, product))
        return {};
    auto* high = named(*plugin, product.parameters[0].high);
    auto* low = named(*plugin, product.parameters[0].low);
    std::vector<Values> values;
    for (const auto& band : bands)
    {
        const Values v { low->getValueForText(band.low), high->getValueForText(band.high) };
        EXPECT_EQ(low->getText(v.low, 64).trim(), band.low) << product.name << " at " << rate;
        EXPECT_EQ(high->getText(v.high, 64).trim(), band.high) << product.name << " at " << rate;
        values.push_back(v);
    }
    return values;
}

/** The impulse response `plugin` renders for the band, on every channel alike; empty when they
    differ. The rows glide to the band in the silence before the impulse. */
std::vector<double> impulseResponse(juce::AudioPluginInstance& plugin, const Product& product, const Band& band,
                                    const Values& values, double rate)
{
    for (int c = 0; c < product.channels; ++c)
    {
        const auto& names = product.parameters[c];
        // High first to the top, so that neither edge is held back by the other on its way.
        named(plugin, names.high)->setValue(1.0f);
        named(plugin, names.low)->setValue(values.low);
        named(plugin, names.high)->setValue(values.high);
        named(plugin, names.reject)->setValue(band.reject ? 1.0f : 0.0f);
    }
    constexpr int settle = 60000;
    const int length = (int) (rate * 0.3);
    std::vector<std::vector<double>> out((size_t) product.channels);
    zarqtest::processInBlocks(
        plugin, product.channels, 512, settle + length,
        [&](juce::AudioBuffer<float>& buffer, int done, int n)
        {
            buffer.clear();
            if (done <= settle && settle < done + n)
                for (int c = 0; c < product.channels; ++c)
                    buffer.setSample(c, settle - done, 1.0f);
        },
        [&](const juce::AudioBuffer<float>& buffer, int done, int n)
        {
            for (int c = 0; c < product.channels; ++c)
                for (int i = 0; i < n; ++i)
                    if (done + i >= settle)
                        out[(size_t) c].push_back(buffer.getSample(c, i));
        });
    for (const auto& channel : out)
        if (channel != out[0])
            return {};
    return out[0];
}

/** Every band rendered by both builds at every rate, its half-power edges against 44.1 kHz's
    below 0.49 of the lower rate: within 2 %. */
void expectTheBandsOfTheTextsAtEveryRate(const Product& product)
{
    const auto referenceValues = valuesOfTexts(product, referenceRate);
    ASSERT_EQ(referenceValues.size(), std::size(bands)) << product.name;
    for (const bool lv2 : { false, true })
    {
        const std::string build = std::string(product.name) + (lv2 ? " LV2" : " VST3");
        auto reference = loaded(product, lv2, referenceRate);
        ASSERT_NE(reference, nullptr) << build;
        ASSERT_TRUE(hasTheBandParameters(*reference, product)) << build;
        std::vector<std::vector<double>> referenceResponses;
        for (size_t b = 0; b < std::size(bands); ++b)
        {
            referenceResponses.push_back(
                impulseResponse(*reference, product, bands[b], referenceValues[b], referenceRate));
            ASSERT_FALSE(referenceResponses.back().empty()) << build << ": the channels differ";
        }

        for (double rate : otherRates)
        {
            const auto values = valuesOfTexts(product, rate);
            ASSERT_EQ(values.size(), std::size(bands)) << build << " at " << rate;
            auto plugin = loaded(product, lv2, rate);
            ASSERT_NE(plugin, nullptr) << build << " at " << rate;
            ASSERT_TRUE(hasTheBandParameters(*plugin, product)) << build;
            const double top = 0.49 * std::min(rate, referenceRate);
            for (size_t b = 0; b < std::size(bands); ++b)
            {
                const auto& band = bands[b];
                const auto what = build + ", " + band.low + " to " + band.high + (band.reject ? " rejected" : " passed")
                                  + " at " + std::to_string((int) rate) + " Hz";
                const auto response = impulseResponse(*plugin, product, band, values[b], rate);
                ASSERT_FALSE(response.empty()) << what << ": the channels differ";
                const auto expected = halfPower::edges(referenceResponses[b], referenceRate, top);
                const auto measured = halfPower::edges(response, rate, top);
                ASSERT_FALSE(expected.empty()) << what;
                ASSERT_EQ(measured.size(), expected.size())
                    << what << ": edges" << halfPower::listed(measured) << ", at 44.1 kHz" << halfPower::listed(expected);
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_NEAR(measured[i] / expected[i], 1.0, 0.02)
                        << what << ": edge " << measured[i] << " Hz, at 44.1 kHz " << expected[i] << " Hz";
            }
            plugin->releaseResources();
        }
        reference->releaseResources();
    }
}
} // namespace

TEST(LumeriaRatesHosting, TheStereoEffectSoundsTheBandOfItsTextsAtEveryRate)
{
    expectTheBandsOfTheTextsAtEveryRate({ "Zarq Lumeria Stereo", 2, stereoChannels });
}

TEST(LumeriaRatesHosting, ZarqLumeriaSoundsTheBandOfItsTextsAtEveryRate)
{
    expectTheBandsOfTheTextsAtEveryRate({ "Zarq Lumeria", 1, monoChannel });
}

TEST(LumeriaRatesHosting, ZarqLumeriaMonoSoundsTheBandOfItsTextsAtEveryRate)
{
    expectTheBandsOfTheTextsAtEveryRate({ "Zarq Lumeria Mono", 1, monoChannel });
}
