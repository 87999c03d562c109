/*
 * Holds shared text-reading helpers and the value families every effect shares. leadingNumber is
 * the gate for a finite number. readWithNumber uses that gate so that older readers, which read a
 * text without a number as 0, are only run on a text that has one, and it hands them a bounded,
 * writable copy. Switch, item and selector readers compare texts trimmed and in lower case. Text
 * functions clip first, so an out-of-range value shows as the nearer end.
 */
#include "ValueFamilies.h"

#include "MyNumeric.h"
#include "MyValueFunctions.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

std::optional<float> leadingNumber(const char* text)
{
    float v = 0.0f;
    if (text == nullptr || mySscanf(text, "%f", &v) != 1 || ! std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> readWithNumber(const char* text, float (*reader)(char*, float*))
{
    if (! leadingNumber(text))
        return std::nullopt;
    // These readers take a non-const char*, so they get a copy bounded to kMaxValueText - 1
    // characters and terminated: a longer text is cut, and the caller's text is never written.
    char copy[kMaxValueText];
    std::strncpy(copy, text, sizeof(copy) - 1);
    copy[sizeof(copy) - 1] = '\0';
    return reader(copy, nullptr);
}

namespace
{
/** Lower-case copy of `text` without the blanks around it. */
std::string trimmedLower(const char* text)
{
    std::string s = text != nullptr ? text : "";
    const auto first = s.find_first_not_of(" \t");
    // An empty or all-blank text becomes the empty string, which matches neither "on"/"off" nor
    // any name that is not blank.
    if (first == std::string::npos)
        return {};
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    for (auto& c : s)
        c = (char) std::tolower((unsigned char) c);
    return s;
}

void onWhenNotZeroText(float v, char* text, const ValueContext&)
{
    std::strcpy(text, Clip(0.0f, 1.0f, v) != 0.0f ? "on" : "off");
}

// At exactly 0.5 this family shows "on" while onAboveHalfText shows "off". onWhenNotZeroText shows
// "on" for any value above 0.
void onFromHalfText(float v, char* text, const ValueContext&)
{
    std::strcpy(text, Clip(0.0f, 1.0f, v) >= 0.5f ? "on" : "off");
}

void onAboveHalfText(float v, char* text, const ValueContext&)
{
    std::strcpy(text, Clip(0.0f, 1.0f, v) > 0.5f ? "on" : "off");
}

std::optional<float> switchValue(const char* text, const ValueContext&)
{
    return switchValueFromText(text);
}

void selectorText(float v, char* text, const ValueContext&)
{
    FloatToAgitationIDStr(v, text, kMaxValueText);
}

/** "<group 1..4> on" or "<group> off", the blank optional. */
std::optional<float> selectorValue(const char* text, const ValueContext&)
{
    const auto s = trimmedLower(text);
    // The first character must be the group digit and at least three characters are needed
    // ("1on"). For example, "2 off" gives group index 1 and the word "off".
    if (s.size() < 3 || s[0] < '1' || s[0] > '4')
        return std::nullopt;
    // The rest of the text is trimmed again, so the blank between the digit and the word is
    // optional.
    const auto word = trimmedLower(s.c_str() + 1);
    if (word != "on" && word != "off")
        return std::nullopt;
    return AgitationIDValueFromStateAndID(word == "on", s[0] - '1');
}

/** Preset k of 16 (v = (k - 1)/15) shown as "%2.0f" of k. */
void presetNumberText(float v, char* text, const ValueContext&)
{
    // For example, v = 1/15 gives 15 * (1/15) + 1 = 2, written " 2".
    mySprintf(text, "%2.0f", 15.0f * Clip(0.0f, 1.0f, v) + 1.0f);
}

std::optional<float> presetNumberValue(const char* text, const ValueContext&)
{
    // This is the inverse of the text: "2" reads as (2 - 1)/15 = 1/15.
    if (const auto n = leadingNumber(text))
        return (*n - 1.0f) / 15.0f;
    return std::nullopt;
}
} // namespace

std::optional<float> switchValueFromText(const char* text)
{
    const auto s = trimmedLower(text);
    if (s == "on")
        return 1.0f;
    if (s == "off")
        return 0.0f;
    return std::nullopt;
}

std::optional<float> itemValueFromText(const char* text, const char* const* names, int n)
{
    const auto s = trimmedLower(text);
    // The first matching name wins. When n <= 0 the result is none. When n is 1 the result is 0,
    // which avoids dividing by zero. With n = 3 and a match at k = 2, the result is 1.0.
    for (int k = 0; k < n; ++k)
        if (s == trimmedLower(names[k]))
            return n > 1 ? (float) k / (float) (n - 1) : 0.0f;
    return std::nullopt;
}

namespace families
{
const ValueFamily interSpeed =
    FreeFunctionFamily<FloatToInterSpeedStr, InterSpeedStrToFloat, IncInterSpeed, DecInterSpeed>::family;
const ValueFamily agitationSpeed = FreeFunctionFamily<FloatToAgitationSpeedStr, AgitationSpeedStrToFloat,
                                                      IncAgitationSpeed, DecAgitationSpeed>::family;
const ValueFamily agitationAmplitude = FreeFunctionFamily<FloatToAgitationAmplStr, AgitationAmplStrToFloat,
                                                          IncAgitationAmpl, DecAgitationAmpl>::family;
const ValueFamily perCent = FreeFunctionFamily<FloatToPerCentStr, PerCentStrToFloat, IncPerCent, DecPerCent>::family;
// Each of these families is given only a text function and a reader, with no steps.
const ValueFamily onWhenNotZero { onWhenNotZeroText, switchValue };
const ValueFamily onFromHalf { onFromHalfText, switchValue };
const ValueFamily onAboveHalf { onAboveHalfText, switchValue };
const ValueFamily agitationSelector { selectorText, selectorValue };
const ValueFamily presetNumber { presetNumberText, presetNumberValue };
} // namespace families
