/*
 * Tests the MIDI learn path, the MIDI event queue and per-parameter control highlights. MidiEffect
 * delivers each message the way a host block would: it queues the message with queueBlockMidi, and
 * processMidiMessages then either learns a binding or applies the value to every parameter bound
 * to that message. Learning happens only when learn mode is on (setMidiBind) and a parameter has
 * been touched. Bindings use type 0 for unbound, 1 for a controller, 2 for a note, 3 for the pitch
 * wheel and 4 for a program change. Some tests write bindings straight into the table through the
 * pointer that getMidiBinding returns.
 */
#include "MidiEventFifo.h"
#include "MidiLearn.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using zarqtest::TestEffect;

namespace
{
/**
    The test effect with two discrete parameters: "Preset" has 8 steps and "LoadSpeed" 2.
    MIDI arrives as the host would pass it with an audio block.
*/
class MidiEffect : public TestEffect
{
public:
    // The destructor body runs before the base class is torn down, so background activity ends
    // while the whole effect still exists.
    ~MidiEffect() override { stopBackgroundActivity(); }

    // Only Preset and LoadSpeed are discrete, so only they take the note and program step mapping
    // that the tests below check.
    bool getIndexedParameterDiscrete(int index) override { return index == preset || index == loadSpeed; }

    int getIndexedParameterNumSteps(int index) override
    {
        if (index == preset)
            return 8;
        if (index == loadSpeed)
            return 2;
        // Continuous parameters report 1024 steps; the tests only check values for the two
        // discrete ones.
        return 1024;
    }

    /** Delivers one message the way a block would, then applies it. */
    void receive(const juce::MidiMessage& m)
    {
        juce::MidiBuffer block;
        block.addEvent(m, 0);
        // Queueing alone changes nothing; the value is applied only by the processMidiMessages
        // call that follows.
        queueBlockMidi(block);
        processMidiMessages();
    }

    /** The user touches a control: it becomes the current parameter. */
    void touch(int index) { setParameterNotifyingHost(index, getIndexedParameter(index)); }

    // Returns whether an editor update was requested since the last call and clears the flag, so
    // each check sees only the changes made after it.
    bool takeEditorUpdate() { return editorNeedsUpdate.exchange(false); }

    using MyEffect::midiCollector;
};

struct Binding
{
    int32_t type, channel, controller, note;
};

Binding fieldsOf(const MidiBinding* b)
{
    // Drops the spare field, so binding comparisons cover only the four fields that matter.
    return { b->type, b->channel, b->controller, b->note };
}

bool operator==(const Binding& a, const Binding& b)
{
    // Lets EXPECT_EQ compare bindings field by field.
    return a.type == b.type && a.channel == b.channel && a.controller == b.controller && a.note == b.note;
}

std::ostream& operator<<(std::ostream& os, const Binding& b)
{
    // Prints bindings in gtest failure messages as {type, channel, controller, note}.
    return os << "{" << b.type << ", " << b.channel << ", " << b.controller << ", " << b.note << "}";
}
} // namespace

TEST(MidiLearnTest, EveryParameterStartsUnbound)
{
    MidiEffect effect;
    for (int i = 0; i < TestEffect::numParams; ++i)
    {
        const auto* b = effect.getMidiBinding(i);
        ASSERT_NE(b, nullptr);
        // A fresh binding is unbound (type 0) with channel 1, controller 1 and note 60.
        EXPECT_EQ(fieldsOf(b), (Binding { 0, 1, 1, 60 }));
        EXPECT_EQ(b->spare, 0);
    }
    // Indices outside 0..numParams-1 give null rather than a binding.
    EXPECT_EQ(effect.getMidiBinding(TestEffect::numParams), nullptr);
    EXPECT_EQ(effect.getMidiBinding(-1), nullptr);
    EXPECT_EQ(effect.getCurrentControlMessage(), "");
    effect.touch(TestEffect::gain);
    // An unbound parameter has no control text, even when it is the current parameter.
    EXPECT_EQ(effect.getCurrentControlMessage(), "");
}

TEST(MidiLearnTest, LearnsFromEachMessageKindAndAppliesItsValue)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        Binding binding;
        float value;
        const char* text;
    };
    // Each message kind maps to its own binding type. Fields the kind does not use keep their
    // defaults: controller 0 and note 60 stay put unless the message supplies them.
    const Case cases[] = {
        { "named controller", juce::MidiMessage::controllerEvent(2, 7, 127), { 1, 2, 7, 60 }, 1.0f, "2 : Main Volume" },
        { "other controller", juce::MidiMessage::controllerEvent(2, 20, 64), { 1, 2, 20, 60 }, 0.5f, "2 : CC 20" },
        { "pitch wheel top", juce::MidiMessage::pitchWheel(3, 16383), { 3, 3, 0, 60 }, 1.0f, "3 : Pitch Wheel" },
        { "pitch wheel centre", juce::MidiMessage::pitchWheel(3, 8192), { 3, 3, 0, 60 }, 8192.0f / 16383.0f, "3 : Pitch Wheel" },
        { "note", juce::MidiMessage::noteOn(1, 36, (juce::uint8) 100), { 2, 1, 0, 36 }, 36.0f / 127.0f, "1 : Keyboard 36" },
        { "program change", juce::MidiMessage::programChange(16, 5), { 4, 16, 0, 60 }, 5.0f / 127.0f, "16 : Program Change" },
    };
    for (const auto& c : cases)
    {
        MidiEffect effect;
        effect.setMidiBind(true);
        effect.touch(TestEffect::delay);
        // Clears the flag raised by the touch, so the check at 120 sees only the update caused by
        // learning.
        effect.takeEditorUpdate();

        effect.receive(c.message);

        EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::delay)), c.binding) << c.what;
        // The learned message is applied at once. For example, controller value 64 gives 0.5,
        // pitch wheel 8192 gives 8192/16383, note 36 gives 36/127 and program 5 gives 5/127.
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), c.value) << c.what;
        EXPECT_EQ(effect.getCurrentControlMessage(), c.text) << c.what;
        EXPECT_TRUE(effect.takeEditorUpdate()) << c.what;
        // No other parameter was bound or moved.
        EXPECT_EQ(effect.getMidiBinding(TestEffect::gain)->type, 0) << c.what;
        // Gain keeps its starting value of 0.5 because only the touched parameter learns.
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f) << c.what;
    }
}

TEST(MidiLearnTest, ABoundControllerDrivesItsParameterAfterLearning)
{
    MidiEffect effect;
    effect.setMidiBind(true);
    effect.touch(TestEffect::gain);
    effect.receive(juce::MidiMessage::controllerEvent(1, 74, 10));
    // With learn mode off, later messages drive the bound parameter instead of rebinding it.
    effect.setMidiBind(false);

    // Controller values scale by 1/128, except 127, which reaches exactly 1.0. So 64 gives 0.5 and
    // 100 gives 0.78125.
    const std::pair<int, float> values[] = { { 0, 0.0f }, { 64, 0.5f }, { 100, 100.0f / 128.0f }, { 127, 1.0f } };
    for (const auto& [cc, expected] : values)
    {
        effect.receive(juce::MidiMessage::controllerEvent(1, 74, cc));
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), expected) << cc;
    }

    // Another controller, another channel, and a note on the same channel leave it alone.
    effect.receive(juce::MidiMessage::controllerEvent(1, 75, 0));
    effect.receive(juce::MidiMessage::controllerEvent(2, 74, 0));
    effect.receive(juce::MidiMessage::noteOn(1, 74, (juce::uint8) 90));
    // Gain still holds 1.0 from the value 127 sent at 138, so none of the three messages matched.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 1.0f);
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::gain)), (Binding { 1, 1, 74, 60 }));
}

TEST(MidiLearnTest, NotesSelectTheStepsOfADiscreteParameterFromTheBoundNoteUp)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::preset) = { 2, 1, 0, 36, 0 };
    // Starts off step 0, so the first note visibly moves the value.
    effect.setIndexedParameter(TestEffect::preset, 0.5f);

    for (int note = 36; note <= 43; ++note)
    {
        effect.receive(juce::MidiMessage::noteOn(1, note, (juce::uint8) 80));
        // Note n selects step n-36 of 8. For example, note 40 gives 4/7.
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::preset), (float) (note - 36) / 7.0f) << note;
    }
    for (int note : { 35, 44, 0, 127 })
    {
        effect.receive(juce::MidiMessage::noteOn(1, note, (juce::uint8) 80));
        // Notes outside 36..43 leave the value alone, which is still 1.0 from note 43, rather than
        // clamping it.
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::preset), 1.0f) << note;
    }
}

TEST(MidiLearnTest, ATwoStepParameterTogglesOnItsOwnNoteOnly)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::loadSpeed) = { 2, 1, 0, 36, 0 };
    effect.setIndexedParameter(TestEffect::loadSpeed, 0.0f);

    effect.receive(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 80));
    // On a two-step parameter the bound note flips the value between 0 and 1.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::loadSpeed), 1.0f);
    effect.receive(juce::MidiMessage::noteOn(1, 37, (juce::uint8) 80));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::loadSpeed), 1.0f);
    effect.receive(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 80));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::loadSpeed), 0.0f);

    // A note-on of velocity 0 and a note-off are not note-ons.
    effect.receive(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 0));
    effect.receive(juce::MidiMessage::noteOff(1, 36, (juce::uint8) 64));
    // Both messages leave the parameter at 0, so neither counted as a toggle.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::loadSpeed), 0.0f);
}

TEST(MidiLearnTest, AProgramChangeSelectsTheStepOfADiscreteParameter)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::preset) = { 4, 1, 0, 60, 0 };
    *effect.getMidiBinding(TestEffect::gain) = { 4, 1, 0, 60, 0 };

    effect.receive(juce::MidiMessage::programChange(1, 3));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::preset), 3.0f / 7.0f);
    // The same program change selects step 3 of 8 (3/7) on the discrete Preset and scales by 1/127
    // on the continuous Gain.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 3.0f / 127.0f);

    effect.receive(juce::MidiMessage::programChange(1, 20)); // beyond the last step
    // Program 20 is past Preset's last step and clamps to step 7, giving 1.0.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::preset), 1.0f);
    // Every parameter bound to the message moved; the last one is the current parameter.
    EXPECT_EQ(effect.getCurrentParameterName(), "Preset");
}

TEST(MidiLearnTest, MessagesQueuedInTheCollectorAreAppliedInOrder)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::gain) = { 1, 1, 7, 60, 0 };
    // Each message is stamped with the current time before it goes into the collector.
    const double now = juce::Time::getMillisecondCounterHiRes() * 0.001;
    for (int value : { 10, 127, 64 })
    {
        auto m = juce::MidiMessage::controllerEvent(1, 7, value);
        m.setTimeStamp(now);
        effect.midiCollector.addMessageToQueue(m);
    }
    effect.processMidiMessages();
    // Values 10, 127 and 64 were applied in turn; the last one, 64, leaves 0.5.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f);
}

TEST(MidiLearnTest, UnbindingAndResettingNeedLearnModeAndTheTable)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::gain) = { 1, 3, 7, 60, 0 };
    *effect.getMidiBinding(TestEffect::delay) = { 3, 1, 0, 60, 0 };

    effect.touch(TestEffect::gain);
    EXPECT_EQ(effect.getCurrentControlMessage(), "3 : Main Volume");
    // Gain is the current parameter, but learn mode is off, so the binding stays.
    effect.unBindCurrentParameter(); // learn is off: nothing
    EXPECT_EQ(effect.getMidiBinding(TestEffect::gain)->type, 1);

    effect.setMidiBind(true);
    effect.unBindCurrentParameter(); // switching learn on forgets the current parameter
    EXPECT_EQ(effect.getMidiBinding(TestEffect::gain)->type, 1);

    effect.touch(TestEffect::gain);
    effect.unBindCurrentParameter();
    // Unbinding sets only the type to 0; channel, controller and note keep their values.
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::gain)), (Binding { 0, 3, 7, 60 }));
    EXPECT_EQ(effect.getCurrentControlMessage(), "");

    // The reset clears every binding, not just the current one.
    effect.ResetAllMidiBinding();
    EXPECT_EQ(effect.getMidiBinding(TestEffect::delay)->type, 0);
}

TEST(MidiLearnTest, StoredBindingsAreRepairedAsTheyLoad)
{
    MidiEffect effect;
    effect.getMidiBinding(TestEffect::delay)->spare = 77;

    // The bindings are passed as one raw block of numParams MidiBinding records laid out back to
    // back.
    std::array<MidiBinding, TestEffect::numParams> stored {};
    for (auto& b : stored)
        b = { 1, 5, 7, 60, 1234 };
    stored[TestEffect::gain] = { 9, 5, 7, 40, 0 };   // unknown type
    stored[TestEffect::delay] = { 2, 0, 0, 36, 0 };  // channel 0
    stored[TestEffect::preset] = { -1, 17, 3, 3, 0 };
    stored[TestEffect::superSlider] = { 4, 17, 0, 60, 0 };

    effect.setMidiInformation(reinterpret_cast<unsigned char*>(stored.data()));

    // A binding whose type is unknown, or whose type is -1, loads as {0, 1, 0, 0}.
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::gain)), (Binding { 0, 1, 0, 0 }));
    // A valid binding with channel 0 or channel 17 keeps its type and gets channel 1.
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::delay)), (Binding { 2, 1, 0, 36 }));
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::preset)), (Binding { 0, 1, 0, 0 }));
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::superSlider)), (Binding { 4, 1, 0, 60 }));
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::agitation)), (Binding { 1, 5, 7, 60 }));
    // The spare field is not read from the block.
    EXPECT_EQ(effect.getMidiBinding(TestEffect::delay)->spare, 77);
    // The stored spare of 1234 is not copied, so the field stays 0.
    EXPECT_EQ(effect.getMidiBinding(TestEffect::agitation)->spare, 0);

    // A null block is ignored and the bindings already loaded remain.
    effect.setMidiInformation(nullptr); // refused, nothing lost
    EXPECT_EQ(fieldsOf(effect.getMidiBinding(TestEffect::delay)), (Binding { 2, 1, 0, 36 }));
}

TEST(MidiLearnTest, ControlMessageTextsNameTheCommonControllers)
{
    const std::pair<int, const char*> named[] = {
        { 0, "Bank Select" }, { 1, "Modulation" },       { 2, "Breath Controller" },
        { 4, "Foot Controller" }, { 5, "Portamento Time" }, { 7, "Main Volume" },
        { 10, "Pan" },        { 11, "Expression" },      { 12, "Effect 1" },
        { 13, "Effect 2" },
    };
    for (const auto& [cc, name] : named)
        EXPECT_EQ(describeMidiBinding({ 1, 9, cc, 60, 0 }, 99), juce::String("9 : ") + name);

    for (int cc : { 3, 6, 8, 14, 64, 127 })
        EXPECT_EQ(describeMidiBinding({ 1, 9, cc, 60, 0 }, cc), "9 : CC " + juce::String(cc));

    EXPECT_EQ(describeMidiBinding({ 0, 1, 1, 60, 0 }, 0), "");
    // Both unbound (type 0) and unknown types give empty text.
    EXPECT_EQ(describeMidiBinding({ 7, 1, 1, 60, 0 }, 0), "");
}

TEST(MidiLearnTest, OnlyTheFourBindableKindsAreRecognised)
{
    const juce::MidiMessage others[] = {
        juce::MidiMessage::noteOff(1, 60),
        juce::MidiMessage::noteOn(1, 60, (juce::uint8) 0),
        juce::MidiMessage::aftertouchChange(1, 60, 10),
        juce::MidiMessage::channelPressureChange(1, 10),
        juce::MidiMessage::midiClock(),
        juce::MidiMessage::createSysExMessage("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9),
    };
    MidiControlEvent e;
    for (const auto& m : others)
        EXPECT_FALSE(classifyMidiMessage(m.getRawData(), m.getRawDataSize(), e)) << m.getDescription();
    EXPECT_FALSE(classifyMidiMessage(nullptr, 3, e));

    const uint8_t truncated[] = { 0xB0, 7 };
    // A controller status byte with only two bytes is rejected instead of being read past its end.
    EXPECT_FALSE(classifyMidiMessage(truncated, 2, e));
}

TEST(MidiEventFifoTest, KeepsOrderAndDropsWhatDoesNotFit)
{
    MidiEventFifo fifo;
    int pushed = 0;
    for (int i = 0; i < MidiEventFifo::capacity + 10; ++i)
    {
        const uint8_t m[] = { 0xB0, 7, (uint8_t) (i % 128) };
        pushed += fifo.push(m, 3) ? 1 : 0;
    }
    // The queue accepts one message fewer than its capacity; later pushes fail and nothing already
    // queued is overwritten.
    EXPECT_EQ(pushed, MidiEventFifo::capacity - 1);

    MidiEventFifo::Event e;
    for (int i = 0; i < pushed; ++i)
    {
        ASSERT_TRUE(fifo.pop(e));
        EXPECT_EQ(e.size, 3);
        // Messages come out in the order they went in.
        EXPECT_EQ(e.bytes[2], i % 128);
    }
    EXPECT_FALSE(fifo.pop(e));

    const uint8_t longer[] = { 0xF0, 1, 2, 0xF7 };
    // A four-byte message is refused even though the queue is now empty, so it is too long for one
    // event.
    EXPECT_FALSE(fifo.push(longer, 4));
}

TEST(MidiEventFifoTest, ABlockQueuedOnTheAudioThreadIsAppliedLater)
{
    MidiEffect effect;
    *effect.getMidiBinding(TestEffect::gain) = { 1, 1, 7, 60, 0 };

    std::thread audio([&] {
        juce::MidiBuffer block;
        block.addEvent(juce::MidiMessage::controllerEvent(1, 7, 0), 0);
        block.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 10), 1);
        block.addEvent(juce::MidiMessage::controllerEvent(1, 7, 127), 2);
        // The block is queued from a different thread than the one that later applies it.
        effect.queueBlockMidi(block);
    });
    audio.join();

    // Gain still has its starting value because queueing does not apply anything.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f);
    effect.processMidiMessages();
    // The unbound note is skipped and the controller values 0 and then 127 apply in order, leaving
    // 1.0.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 1.0f);
}

TEST(ControlHighlightTest, HighlightsAreStoredPerParameter)
{
    MidiEffect effect;
    // Starts at 9 so the test can tell that getHighlightInfo wrote both outputs.
    short on = 9, colour = 9;
    effect.getHighlightInfo(TestEffect::delay, &on, &colour);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(colour, 0);

    // With no editor open the call returns 0, yet the highlight is still stored.
    EXPECT_EQ(effect.SetControlHighliteInfo(TestEffect::delay, 1, 3), 0); // no editor open
    effect.getHighlightInfo(TestEffect::delay, &on, &colour);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(colour, 3);
    effect.getHighlightInfo(TestEffect::gain, &on, &colour);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(colour, 0);

    // Indices outside the parameters are refused and read as nothing.
    EXPECT_EQ(effect.SetControlHighliteInfo(-1, 1, 1), 0);
    EXPECT_EQ(effect.SetControlHighliteInfo(TestEffect::numParams, 1, 1), 0);
    effect.getHighlightInfo(TestEffect::numParams, &on, &colour);
    EXPECT_EQ(on, 0);
    // Reading an out-of-range index gives 0 for both outputs.
    EXPECT_EQ(colour, 0);

    effect.takeEditorUpdate();
    effect.setHighlightOSC(true);
    EXPECT_TRUE(effect.isHighlightOSC());
    // Switching OSC highlighting on raises the editor update flag.
    EXPECT_TRUE(effect.takeEditorUpdate());
}
