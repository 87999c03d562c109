/*
 * Turns raw MIDI bytes into the normalised events used by MIDI learn and the bindings, and
 * repairs, names and describes binding records. The classifier decodes status and channel first,
 * then fills type, value and data for each kind of message. The repair rewrites only fields that
 * are out of range.
 */
#include "MidiLearn.h"

namespace
{
constexpr float controllerScale = 0.0078125f; // 1/128; the top value 127 maps to 1 exactly
constexpr float pitchWheelTop = 16383.0f;
constexpr float dataTop = 127.0f;
constexpr int32_t otherTypesNote = 60;
} // namespace

bool classifyMidiMessage(const uint8_t* data, int numBytes, MidiControlEvent& out) noexcept
{
    if (data == nullptr || numBytes < 2)
        return false;

    const int status = data[0] & 0xF0;
    // The status low nibble 0..15 becomes channel 1..16, and data bytes are masked to seven bits.
    // A two-byte message reads d2 as 0.
    const int channel = (data[0] & 0x0F) + 1;
    const int d1 = data[1] & 0x7F;
    const int d2 = numBytes >= 3 ? data[2] & 0x7F : 0;

    MidiControlEvent e;
    e.channel = channel;
    e.controller = 0;
    e.note = otherTypesNote;

    switch (status)
    {
        case 0xB0:
            if (numBytes < 3)
                return false;
            e.type = MidiBinding::typeController;
            e.controller = d1;
            // 127 is special-cased so that full travel gives exactly 1. For example, 64 gives 0.5
            // and data 63 after truncation.
            e.value = d2 == 127 ? 1.0f : (float) d2 * controllerScale;
            e.data = (int32_t) (e.value * dataTop);
            break;

        case 0xE0:
            if (numBytes < 3)
                return false;
            e.type = MidiBinding::typePitchWheel;
            // The 14-bit value is built low byte first: bytes 0x00 0x40 give 8192 / 16383 ≈
            // 0.50003 and data 63.
            e.value = (float) (d1 | (d2 << 7)) / pitchWheelTop;
            e.data = (int32_t) (e.value * dataTop);
            break;

        case 0x90:
            if (numBytes < 3 || d2 == 0) // velocity 0 is a note-off
                return false;
            e.type = MidiBinding::typeNote;
            e.note = d1;
            e.value = (float) d1 / dataTop;
            e.data = d1;
            break;

        // A program change carries one data byte, so the two-byte minimum checked above is enough.
        case 0xC0:
            e.type = MidiBinding::typeProgramChange;
            e.value = (float) d1 / dataTop;
            e.data = d1;
            break;

        default:
            return false;
    }

    out = e;
    return true;
}

MidiBinding defaultMidiBinding() noexcept
{
    return { MidiBinding::typeNone, 1, 1, 60, 0 };
}

MidiBinding repairedMidiBinding(const MidiBinding& b) noexcept
{
    MidiBinding r = b;
    // An unbound record keeps its fields (the default {0, 1, 1, 60} among them), so that a saved
    // table reads back byte for byte; only an unknown type is cleared.
    if (b.type == MidiBinding::typeNone)
    {
        if (b.channel < 1 || b.channel > 16)
            r.channel = 1;
    }
    else if (b.type < MidiBinding::typeController || b.type > MidiBinding::typeProgramChange)
    {
        // An unknown type clears to none with controller and note 0, unlike the default record's 1
        // and 60.
        r.type = MidiBinding::typeNone;
        r.channel = 1;
        r.controller = 0;
        r.note = 0;
    }
    else if (b.channel < 1 || b.channel > 16)
    {
        r.channel = 1;
    }
    return r;
}

const char* midiControllerName(int controller) noexcept
{
    // Controllers 3, 6, 8, 9 and anything above 13 have no name here and fall to nullptr.
    switch (controller)
    {
        case 0:  return "Bank Select";
        case 1:  return "Modulation";
        case 2:  return "Breath Controller";
        case 4:  return "Foot Controller";
        case 5:  return "Portamento Time";
        case 7:  return "Main Volume";
        case 10: return "Pan";
        case 11: return "Expression";
        case 12: return "Effect 1";
        case 13: return "Effect 2";
        default: return nullptr;
    }
}

juce::String describeMidiBinding(const MidiBinding& b, int32_t lastController)
{
    // The text starts from the channel number, so a controller 7 binding on channel 3 reads "3 :
    // Main Volume".
    juce::String text(b.channel);
    switch (b.type)
    {
        case MidiBinding::typeController:
            if (const char* name = midiControllerName(b.controller))
                return text + " : " + name;
            return text + " : CC " + juce::String(lastController);
        case MidiBinding::typeNote:          return text + " : Keyboard " + juce::String(b.note);
        case MidiBinding::typePitchWheel:    return text + " : Pitch Wheel";
        case MidiBinding::typeProgramChange: return text + " : Program Change";
        // Type none and any unknown type give an empty string.
        default:                         return {};
    }
}
