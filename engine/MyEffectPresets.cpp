// Super-slider cells and text, and the preset text exchanged through the clipboard.

#include "MyEffect.h"

#include "MyNumeric.h"
#include "PresetText.h"
#include "SuperSlider.h"

#include <cstring>

namespace
{
// Eight super-slider cells; a cell index outside 0..7 is ignored by the setter and reads back as
// -1.
constexpr int kSuperCells = 8;
// Preset slots accepted by the text exchange: 0..15.
constexpr int kPresetsPerProgram = 16;
} // namespace

void MyEffect::setSuperState(long cell, long preset)
{
    if (cell >= 0 && cell < kSuperCells)
        superStates[cell] = preset;
}

long MyEffect::getSuperState(long cell)
{
    return (cell >= 0 && cell < kSuperCells) ? (long) superStates[cell] : -1L;
}

int MyEffect::getSuperText(float position, char* text)
{
    if (text == nullptr)
        return 0;

    // Cells hold 0..15 and weights 0..1, so the text is at most "16.00" (5 characters).
    const auto span = findSuperSliderSpan(superStates, superSliderPositions, position);
    if (span.isEmpty())
    {
        std::strcpy(text, "  off");
        return 5;
    }
    // Example: weight-blended cells giving 3.5 print as " 3.50", right-aligned to width 5.
    mySprintf(text, "%5.2f", superSliderPresetNumber(superStates, span));
    return (int) std::strlen(text);
}

//==================================================================================================
// Preset text

juce::String MyEffect::getPresetString(int n)
{
    const auto tag = getPresetTag();
    // An effect without a preset tag, or a slot outside 0..15, gives an empty string.
    if (tag.isEmpty() || n < 0 || n >= kPresetsPerProgram)
        return {};
    return PresetText::format(tag, n, getPresetPointer(n), getPresetSize());
}

bool MyEffect::isPresetStringValid(const juce::String& text)
{
    // The text is checked against the tag and against the formatted text of preset 1 as a
    // reference.
    return PresetText::isValid(text, getPresetTag(), getPresetString(1));
}

juce::String MyEffect::getPresetStringTitle(const juce::String& text)
{
    return PresetText::title(text);
}

bool MyEffect::setPresetString(int n, const juce::String& text)
{
    if (n < 0 || n >= kPresetsPerProgram || ! isPresetStringValid(text))
        return false;

    juce::MemoryBlock bytes;
    if (! PresetText::decodeBytes(text, bytes))
        return false;

    void* working = getPresetPointer(n);
    void* stored = getPresetPointerAP(n);
    const int size = getPresetSize();
    if (working == nullptr || stored == nullptr || size <= 0)
        return false;

    // The record is repaired once, off to the side, and then written to both places.
    juce::MemoryBlock record((size_t) size, true);
    // The record starts zero-filled: decoded bytes shorter than the record leave its tail zero (80
    // bytes into 100 leaves 20 zeros), and longer ones are cut at the record size.
    record.copyFrom(bytes.getData(), 0, juce::jmin((size_t) size, bytes.getSize()));
    repairPresetRecord(record.getData());

    std::memcpy(working, record.getData(), (size_t) size);
    // When both pointers name one buffer it is written only once.
    if (stored != working)
        std::memcpy(stored, record.getData(), (size_t) size);

    // Mode 5 marks the slot as stored by the user and moves the preset selector to it.
    SetPreset(n, 5);
    return true;
}
