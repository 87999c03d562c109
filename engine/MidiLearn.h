#pragma once

#include "MidiBinding.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** A MIDI message as MIDI learn and the bindings see it. */
struct MidiControlEvent
{
    int32_t type = MidiBinding::typeNone; ///< MidiBinding::Type
    int32_t channel = 1;              ///< 1..16
    int32_t controller = 0;           ///< controller number; 0 for the other types
    int32_t note = 60;                ///< note number for a note; 60 for the other types
    float value = 0.0f;               ///< normalised 0..1
    int32_t data = 0;                 ///< the data byte 0..127: note, program, or value x 127
};

/**
    Reads a raw MIDI message. A controller gives its value / 128 (127 gives exactly 1), the pitch
    wheel its 14-bit value / 16383, a note-on with a velocity above 0 its note number / 127, a
    program change its program number / 127. Returns false for every other message.
*/
bool classifyMidiMessage(const uint8_t* data, int numBytes, MidiControlEvent& out) noexcept;

/** The record of an unbound parameter: {none, 1, 1, 60, 0}. */
MidiBinding defaultMidiBinding() noexcept;

/** A binding read from a state chunk, made usable: an unknown type (outside 0..4) loads as no
    binding {0, 1, 0, 0}; an unbound record (type 0) keeps its fields, so that a saved table reads
    back unchanged; a channel outside 1..16 becomes 1. `spare` is kept. */
MidiBinding repairedMidiBinding(const MidiBinding& b) noexcept;

/** Name of a controller that has one (7 -> "Main Volume"), else nullptr. */
const char* midiControllerName(int controller) noexcept;

/**
    Text that describes a binding in the MIDI panel: its channel followed by " : Main Volume",
    " : CC 20", " : Keyboard 36", " : Pitch Wheel" or " : Program Change". An unnamed controller
    shows `lastController`, the controller of the last control message. Empty for no binding.
*/
juce::String describeMidiBinding(const MidiBinding& b, int32_t lastController);
