/*
 * Two text round-trip checks for parameters: one asserts with gtest through the effect's indexed
 * parameter calls, the other gathers failure messages from a plain AudioProcessorParameter. Both
 * turn values to text, parse the text back, and require the parsed value to show the same text.
 */
#include "ParameterTextRoundTrip.h"

#include "engine/MyEffect.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <set>
#include <vector>

namespace zarqtest
{
void expectEveryTextParsesBack(MyEffect& effect)
{
    // A continuous parameter's text may round a value by up to a sixteenth of the range.
    constexpr float continuousTolerance = 1.0f / 16.0f;
    const int count = effect.getMyNumParameters();
    // ASSERT ends the check at once, so an effect with no parameters fails instead of passing
    // empty.
    ASSERT_GT(count, 0);

    for (int i = 0; i < count; ++i)
    {
        const bool discrete = effect.getIndexedParameterDiscrete(i);
        const int steps = effect.getIndexedParameterNumSteps(i);
        std::vector<float> values { 0.0f, 0.1f, 0.25f, 0.33f, 0.5f, 0.77f, 0.9f, 1.0f };
        // Adds every step: 5 steps add 0, 0.25, 0.5, 0.75 and 1, some repeating the fixed list.
        if (discrete && steps > 1)
            for (int k = 0; k < steps; ++k)
                values.push_back((float) k / (float) (steps - 1));
        // One step apart: 5 steps give a tolerance of 0.25.
        const float tolerance = discrete && steps > 1 ? 1.0f / (float) (steps - 1) : continuousTolerance;

        for (float v : values)
        {
            const auto text = effect.getIndexedParameterTextFromValue(i, v, 64);
            const float back = effect.getIndexedParameterValueFromText(i, text);
            SCOPED_TRACE(effect.getIndexedParameterName(i).toStdString() + " (" + std::to_string(i) + ") at "
                         + std::to_string(v) + ": '" + text.toStdString() + "' read as " + std::to_string(back));
            // The parsed value must show the same text as the one that was typed.
            EXPECT_EQ(effect.getIndexedParameterTextFromValue(i, back, 64), text);
            // The small slack absorbs float rounding when the difference equals the tolerance.
            EXPECT_LE(std::abs(back - v), tolerance + 1e-6f);
        }
    }
}

std::vector<std::string> textRoundTripFailures(juce::AudioProcessorParameter& p)
{
    const int steps = p.getNumSteps();
    // Up to 256 steps are tried one by one; finer or continuous parameters get 65 points.
    const bool stepped = p.isDiscrete() && steps >= 2 && steps <= 256;
    const int points = stepped ? steps : 65;
    // k / (points - 1): with 65 points, k = 16 gives 0.25 and k = 64 gives 1.
    const auto valueAt = [points](int k) { return (float) k / (float) (points - 1); };

    std::set<juce::String> stepTexts;
    for (int k = 0; stepped && k < points; ++k)
        stepTexts.insert(p.getText(valueAt(k), 64));
    // Only when every step shows its own text can a parsed value be tied to one step.
    const bool stepsTellApart = stepped && (int) stepTexts.size() == steps;

    std::vector<std::string> failures;
    for (int k = 0; k < points; ++k)
    {
        const float value = valueAt(k);
        const auto text = p.getText(value, 64);
        const float parsed = p.getValueForText(text);
        const auto again = p.getText(parsed, 64);
        if (again != text)
            failures.push_back("\"" + text.toStdString() + "\" -> " + std::to_string(parsed) + " -> \""
                               + again.toStdString() + "\"");
        else if (stepsTellApart && std::abs(parsed - value) > 0.5f / (float) (steps - 1))
            failures.push_back("\"" + text.toStdString() + "\" of " + std::to_string(value) + " -> "
                               + std::to_string(parsed));
    }
    return failures;
}
} // namespace zarqtest
