// MIDI learn and the MIDI bindings, and the store of host control highlights.

#include "MyEffect.h"

#include "MidiLearn.h"
#include "MyEditorHighlightHook.h"
#include "NormalisedValue.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int hostFinalCut = 15;            // the bindings stay inactive in this host
constexpr int collectorBlockSamples = 44100; // everything queued, as one block
constexpr size_t midiScratchBytes = 8192;
constexpr size_t bindingFieldsBytes = 4 * sizeof(int32_t); // `spare` is not read

// Builds a table of count default bindings; a negative count gives an empty table rather than a
// huge allocation.
std::unique_ptr<MidiBinding[]> makeBindingTable(int count)
{
    auto table = std::make_unique<MidiBinding[]>((size_t) std::max(count, 0));
    for (int i = 0; i < count; ++i)
        table[(size_t) i] = defaultMidiBinding();
    return table;
}
} // namespace

//==================================================================================================
// Binding table

void MyEffect::InitMIDI()
{
    // Every binding goes back to its default; the table is only created here if none exists yet,
    // with one entry per parameter.
    const int n = getMyNumParameters();
    if (midiBindings == nullptr)
        midiBindings = makeBindingTable(n);
    for (int i = 0; i < n; ++i)
        midiBindings[(size_t) i] = defaultMidiBinding();

    midiScratch.ensureSize(midiScratchBytes);
    midiCollector.ensureStorageAllocated(midiScratchBytes);
}

void MyEffect::setMidiBind(bool on)
{
    midiLearnOn = on;
    // With no parameter chosen, getMidiBinding(-1) gives null, so learning binds nothing until
    // currentParameter is set again.
    currentParameter = -1;
}

void MyEffect::unBindCurrentParameter()
{
    if (! midiLearnOn || currentParameter == -1)
        return;
    if (auto* b = getMidiBinding(currentParameter))
        b->type = MidiBinding::typeNone;
    updateEditor();
}

void MyEffect::ResetAllMidiBinding()
{
    if (midiBindings != nullptr)
        for (int i = 0, n = getMyNumParameters(); i < n; ++i)
            midiBindings[(size_t) i].type = MidiBinding::typeNone;
    updateEditor();
}

MidiBinding* MyEffect::getMidiBinding(int index)
{
    // Null for a missing table or an index outside 0 to parameter count - 1, which is how -1
    // stands for no parameter.
    if (midiBindings == nullptr || index < 0 || index >= getMyNumParameters())
        return nullptr;
    return &midiBindings[(size_t) index];
}

void MyEffect::setMidiInformation(unsigned char* data)
{
    if (data == nullptr)
        return;

    const int n = getMyNumParameters();
    if (midiBindings == nullptr)
        midiBindings = makeBindingTable(n);

    // Records are read at a stride of sizeof(MidiBinding), but only the first bindingFieldsBytes
    // of each overwrite the current binding, so its remaining bytes keep their values; data must
    // hold n records.
    for (int i = 0; i < n; ++i)
    {
        MidiBinding b = midiBindings[(size_t) i];
        std::memcpy(&b, data + (size_t) i * sizeof(MidiBinding), bindingFieldsBytes);
        midiBindings[(size_t) i] = repairedMidiBinding(b);
    }
}

juce::String MyEffect::getCurrentControlMessage()
{
    const auto* b = getMidiBinding(currentParameter);
    if (b == nullptr || b->type == MidiBinding::typeNone)
        return {};
    return describeMidiBinding(*b, currentControlMessage.controller);
}

float MyEffect::convertKeyBoardValue(int, int data, int)
{
    return (float) data / 127.0f;
}

//==================================================================================================
// Incoming MIDI

void MyEffect::queueBlockMidi(const juce::MidiBuffer& midi) noexcept
{
    // Only messages that classifyMidiMessage accepts are queued, as raw bytes; the classified
    // event is dropped and rebuilt when processMidiMessages drains the queue.
    MidiControlEvent unused;
    for (const auto m : midi)
        if (classifyMidiMessage(m.data, m.numBytes, unused))
            blockMidi.push(m.data, m.numBytes);
}

void MyEffect::applyBlockMidi(const juce::MidiBuffer& midi)
{
    if (getHostType() == hostFinalCut)
        return;
    for (const auto m : midi)
        applyMidiMessage(m.data, m.numBytes);
}

void MyEffect::processMidiMessages()
{
    if (getHostType() == hostFinalCut)
        return;

    // Created on demand so that applyMidiMessage, which drops every message while the table is
    // null, can act on them.
    if (midiBindings == nullptr)
        midiBindings = makeBindingTable(getMyNumParameters()); // every parameter unbound

    MidiEventFifo::Event event;
    // Queued block messages are applied first, then whatever the collector holds, all through
    // applyMidiMessage.
    while (blockMidi.pop(event))
        applyMidiMessage(event.bytes, event.size);

    midiScratch.clear();
    midiCollector.removeNextBlockOfMessages(midiScratch, collectorBlockSamples);
    for (const auto m : midiScratch)
        applyMidiMessage(m.data, m.numBytes);
    midiScratch.clear();
}

void MyEffect::applyMidiMessage(const uint8_t* data, int numBytes)
{
    MidiControlEvent e;
    if (midiBindings == nullptr || ! classifyMidiMessage(data, numBytes, e))
        return;

    // The last classified message is recorded even when no binding matches it.
    currentControlMessage.type = e.type;
    currentControlMessage.channel = e.channel;
    currentControlMessage.controller = e.controller;
    currentControlMessage.extra[0] = e.note;
    currentControlMessage.extra[1] = e.data;

    // Learning writes the message into the current parameter's binding, then falls through, so the
    // new binding matches at once and can drive its parameter with this same message.
    if (midiLearnOn)
    {
        if (auto* learned = getMidiBinding(currentParameter))
        {
            learned->type = e.type;
            learned->channel = e.channel;
            learned->controller = e.controller;
            learned->note = e.note;
        }
        updateEditor();
    }

    for (int j = 0, n = getMyNumParameters(); j < n; ++j)
    {
        const MidiBinding b = midiBindings[(size_t) j];
        // The note is not part of the match: for note bindings it is checked or used below,
        // depending on the parameter kind.
        if (b.type != e.type || b.channel != e.channel || b.controller != e.controller)
            continue;

        float value = e.value;
        const bool discrete = getIndexedParameterDiscrete(j);
        const int steps = discrete ? getIndexedParameterNumSteps(j) : 0;

        if (e.type == MidiBinding::typeNote)
        {
            if (! discrete)
            {
                // A continuous parameter follows the data byte of any note on the bound channel
                // and controller.
                value = convertKeyBoardValue(j, e.data, b.note);
            }
            else if (steps < 3)
            {
                // A two-state parameter toggles on its own note only.
                if (e.note != b.note)
                    continue;
                // Flips the normalised value, e.g. 0 becomes 1 and 0.3 becomes 0.7.
                value = 1.0f - getIndexedParameter(j);
            }
            else
            {
                // The notes from the binding's note upwards select the steps in order.
                value = (float) (e.data - b.note) / (float) (steps - 1);
                // Example: binding note 60 and 5 steps, data 62 gives (62 - 60) / 4 = 0.5; data 65
                // gives 1.25 and is skipped, as is NaN.
                if (! (value >= 0.0f && value <= 1.0f))
                    continue;
            }
        }
        else if (e.type == MidiBinding::typeProgramChange && discrete && steps >= 2)
        {
            // Example: 4 steps and data 2 give 2 / 3, about 0.667; data 10 is capped at 1.
            value = std::min(1.0f, (float) e.data / (float) (steps - 1));
        }

        // Each matching parameter becomes current in turn, so the last match is the one that later
        // learning binds and getCurrentControlMessage describes.
        currentParameter = j;
        currentControlMessage.type = b.type;
        currentControlMessage.channel = b.channel;
        currentControlMessage.controller = b.controller;
        setIndexedParameter(j, sanitiseNormalised(value));
        // The host's copy, automation lane and generic editor follow, as after a hand move.
        reportChangeToHost(j);
    }
}

//==================================================================================================
// Highlights

long MyEffect::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    const int n = getMyNumParameters();
    if (index < 0 || index >= n)
        return 0;

    // Created lazily with two shorts per parameter, the flag at 2 * index and the colour at 2 *
    // index + 1 (index 3 uses slots 6 and 7).
    if (highlightInfo == nullptr)
        highlightInfo = std::make_unique<short[]>((size_t) n * 2); // zeroed: nothing highlighted
    highlightInfo[(size_t) index * 2] = isHighlighted;
    highlightInfo[(size_t) index * 2 + 1] = colourIndex;

    // The stored values are kept whether or not an editor with the hook is open; without one the
    // result is 0.
    if (auto* editor = dynamic_cast<MyEditorHighlightHook*>(getActiveEditor()))
        return editor->SetControlHighliteInfo(index, isHighlighted, colourIndex);
    return 0;
}

void MyEffect::getHighlightInfo(int index, short* isHighlighted, short* colourIndex)
{
    const bool stored = highlightInfo != nullptr && index >= 0 && index < getMyNumParameters();
    if (isHighlighted != nullptr)
        *isHighlighted = stored ? highlightInfo[(size_t) index * 2] : (short) 0;
    if (colourIndex != nullptr)
        *colourIndex = stored ? highlightInfo[(size_t) index * 2 + 1] : (short) 0;
}

void MyEffect::RefreshHighlight(MyEditor*)
{
    // Effect editors answer highlight requests themselves; a new editor starts without them.
}

void MyEffect::setHighlightOSC(bool on)
{
    highlightOSC = on;
    updateEditor();
}
