#include "ParameterTextRoundTrip.h"

#include "engine/MyEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zarqtest
{
void expectEveryTextParsesBack(MyEffect& effect)
{
    constexpr float continuousTolerance = 1.0f / 16.0f;
    const int count = effect.getMyNumParameters();
    ASSERT_GT(count, 0);

    for (int i = 0; i < count; ++i)
    {
        const bool discrete = effect.getIndexedParameterDiscrete(i);
        const int steps = effect.getIndexedParameterNumSteps(i);
        std::vector<float> values { 0.0f, 0.1f, 0.25f, 0.33f, 0.5f, 0.77f, 0.9f, 1.0f };
        if (discrete && steps > 1)
            for (int k = 0; k < steps; ++k)
                values.push_back((float) k / (float) (steps - 1));
        const float tolerance = discrete && steps > 1 ? 1.0f / (float) (steps - 1) : continuousTolerance;

        for (float v : values)
        {
            const auto text = effect.getIndexedParameterTextFromValue(i, v, 64);
            const float back = effect.getIndexedParameterValueFromText(i, text);
            SCOPED_TRACE(effect.getIndexedParameterName(i).toStdString() + " (" + std::to_string(i) + ") at "
                         + std::to_string(v) + ": '" + text.toStdString() + "' read as " + std::to_string(back));
            EXPECT_EQ(effect.getIndexedParameterTextFromValue(i, back, 64), text);
            EXPECT_LE(std::abs(back - v), tolerance + 1e-6f);
        }
    }
}
} // namespace zarqtest
