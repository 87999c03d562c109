// What every effect of the family must do as a host meets it, run over the list of effect
// factories (EffectFactories.cpp): each effect is built as its deliverable builds it, wrapped in
// HostAdapter, and driven through the host's side of juce::AudioProcessor.

#include "AllocationCounter.h"
#include "AudioThread.h"
#include "EffectFactories.h"
#include "EffectHarness.h"
#include "HostCopy.h"
#include "HostListener.h"
#include "MessageLoop.h"
#include "ParameterTextRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>

using namespace zarqtest;

namespace
{
// Sample rate every test prepares its effects at.
constexpr double kRate = 48000.0;

// Parameterised over EffectFactory values, so each test runs once per effect of the family.
class AllEffects : public ::testing::TestWithParam<EffectFactory>
{
protected:
    const EffectFactory& factory() const { return GetParam(); }
    // The first layout in the factory's list serves as the main layout for tests that use only
    // one.
    std::pair<int, int> mainLayout() const { return factory().layouts.front(); }

    /** Runs `blocks` host blocks of `length` frames of `signal`; returns the last one. */
    static juce::AudioBuffer<float> run(MyEffect& effect, TestSignal& signal, int blocks, int length,
                                        int channels)
    {
        // One buffer is refilled and processed in place each block, so the returned buffer holds
        // only the last block's output; channels must cover both inputs and outputs because
        // processing is in place.
        juce::AudioBuffer<float> buffer(channels, length);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            signal.fill(buffer);
            effect.processBlock(buffer, midi);
        }
        return buffer;
    }
};

// Label for assertion messages: {2, 2} gives "2 in, 2 out".
std::string layoutName(std::pair<int, int> layout)
{
    return std::to_string(layout.first) + " in, " + std::to_string(layout.second) + " out";
}
} // namespace

//==================================================================================================
// Signal

TEST_P(AllEffects, SignalInGivesSignalOutInEveryLayout)
{
    for (const auto& layout : factory().layouts)
    {
        auto effect = makePrepared(factory(), layout, kRate, 512);
        ASSERT_NE(effect, nullptr) << layoutName(layout);
        // In-place processing needs as many channels as the wider side: a 1-in 2-out layout needs
        // 2.
        const int channels = std::max(layout.first, layout.second);
        TestSignal signal;
        // 100 blocks of 512 frames, about 1.07 s at 48 kHz, before the last block is checked.
        const auto last = run(*effect, signal, 100, 512, channels);
        EXPECT_TRUE(allFinite(last, layout.second)) << layoutName(layout);
        // Each output channel must carry more than 0.01 RMS, so silence on any single output
        // fails.
        for (int c = 0; c < layout.second; ++c)
            EXPECT_GT(last.getRMSLevel(c, 0, last.getNumSamples()), 0.01f) << layoutName(layout) << ", channel " << c;
    }
}

TEST_P(AllEffects, NonFiniteInputIsFollowedByFiniteOutput)
{
    for (const auto& layout : factory().layouts)
    {
        auto effect = makePrepared(factory(), layout, kRate, 512);
        ASSERT_NE(effect, nullptr) << layoutName(layout);
        const int channels = std::max(layout.first, layout.second);
        TestSignal signal;
        // 20 warm-up blocks fill the effect's internal state before the poisoned block arrives.
        run(*effect, signal, 20, 512, channels);

        juce::AudioBuffer<float> poisoned(channels, 512);
        signal.fill(poisoned);
        // Only input channels get the bad values, each at an offset shifted by its channel:
        // channel 1 gets NaN at 11, +inf at 101 and -inf at 201.
        for (int c = 0; c < layout.first; ++c)
        {
            poisoned.setSample(c, 10 + c, std::numeric_limits<float>::quiet_NaN());
            poisoned.setSample(c, 100 + c, std::numeric_limits<float>::infinity());
            poisoned.setSample(c, 200 + c, -std::numeric_limits<float>::infinity());
        }
        juce::MidiBuffer midi;
        effect->processBlock(poisoned, midi);

        juce::AudioBuffer<float> buffer(channels, 512);
        bool finiteAfter = true;
        // 400 blocks after the poison, about 4.3 s; every one must be finite, and the last must
        // still be non-zero, so going silent does not count as recovering.
        for (int b = 0; b < 400; ++b)
        {
            signal.fill(buffer);
            effect->processBlock(buffer, midi);
            finiteAfter = finiteAfter && allFinite(buffer, layout.second);
        }
        EXPECT_TRUE(finiteAfter) << layoutName(layout);
        EXPECT_GT(peakOf(buffer, layout.second), 0.0f) << layoutName(layout);
    }
}

TEST_P(AllEffects, EveryFactoryPresetOfEveryProgramKeepsTheOutputBounded)
{
    auto effect = makePrepared(factory(), mainLayout(), kRate, 1024);
    ASSERT_NE(effect, nullptr);
    // Offline, the preset interpolation and the agitation step with the audio.
    effect->setNonRealtime(true);
    auto* preset = parameterNamed(*effect, "Preset");
    ASSERT_NE(preset, nullptr);
    // At least two steps, so the spacing steps - 1 below is never zero.
    const int steps = preset->getNumSteps();
    ASSERT_GE(steps, 2);

    const int channels = std::max(mainLayout().first, mainLayout().second);
    TestSignal signal(1.0f, kRate);
    juce::AudioBuffer<float> buffer(channels, 1024);
    juce::MidiBuffer midi;
    float heaviest = 0.0f;
    for (int program = 0; program < effect->getNumPrograms(); ++program)
    {
        effect->setCurrentProgram(program);
        for (int step = 0; step < steps; ++step)
        {
            // Step k of n is written as k / (n - 1): with 5 steps the values are 0, 0.25, 0.5,
            // 0.75 and 1.
            preset->setValue((float) step / (float) (steps - 1));
            float peak = 0.0f;
            bool finite = true;
            for (int b = 0; b < 150; ++b) // about 3 s, the recall included
            {
                signal.fill(buffer);
                effect->processBlock(buffer, midi);
                finite = finite && allFinite(buffer, mainLayout().second);
                peak = std::max(peak, peakOf(buffer, mainLayout().second));
            }
            EXPECT_TRUE(finite) << "program " << program << ", preset " << step;
            // The peak must stay under the factory's outputLimit for every program and preset
            // pair.
            EXPECT_LT(peak, factory().outputLimit) << "program " << program << ", preset " << step;
            heaviest = std::max(heaviest, peak);
        }
    }
    // The largest peak over all pairs is recorded as a test property in the test report.
    RecordProperty("heaviestPeak", std::to_string(heaviest));
}

TEST_P(AllEffects, TheOutputDoesNotDependOnTheHostBlockLength)
{
    // 24000 frames, half a second: 64, 1500 and 3000 divide it evenly, while 512 and 1024 end on a
    // shorter final block (24000 - 46 × 512 = 448 frames for 512).
    constexpr int totalFrames = 24000;
    const int channels = std::max(mainLayout().first, mainLayout().second);
    std::vector<std::vector<float>> reference;
    // The first length, 64, produces the reference that every later length must match exactly.
    for (int length : { 64, 512, 1024, 1500, 3000 })
    {
        auto effect = makePrepared(factory(), mainLayout(), kRate, length);
        ASSERT_NE(effect, nullptr);
        // Every plain parameter away from its default, but for the block-rate modulations.
        moveEveryPlainParameter(*effect, 0.3f);
        for (const char* name : factory().blockRateModulations)
        {
            auto* modulation = parameterNamed(*effect, name);
            ASSERT_NE(modulation, nullptr) << name;
            // Held at 0 so they take no part in the comparison.
            modulation->setValue(0.0f);
        }
        TestSignal signal;
        std::vector<std::vector<float>> out((size_t) channels);
        juce::AudioBuffer<float> buffer(channels, length);
        juce::MidiBuffer midi;
        for (int done = 0; done < totalFrames; done += length)
        {
            const int n = std::min(length, totalFrames - done);
            // keepExistingContent and clearExtraSpace false, avoidReallocating true: shrinking to
            // the short final block reuses the existing allocation.
            buffer.setSize(channels, n, false, false, true);
            signal.fill(buffer);
            effect->processBlock(buffer, midi);
            for (int c = 0; c < channels; ++c)
                out[(size_t) c].insert(out[(size_t) c].end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + n);
        }
        if (reference.empty())
        {
            reference = out;
            continue;
        }
        // Only output channels are compared; the extra channels of the in-place buffer are not.
        for (int c = 0; c < mainLayout().second; ++c)
        {
            const auto& a = reference[(size_t) c];
            const auto& b = out[(size_t) c];
            // Index of the first differing frame, equal to the size when the channel matches
            // throughout, so the expectation demands bit-exact equality.
            const auto firstDifference = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
            EXPECT_EQ(firstDifference, (long) a.size()) << "blocks of " << length << ", channel " << c;
        }
    }
}

//==================================================================================================
// State

TEST_P(AllEffects, WholeAndCurrentStateRoundTripByteIdentical)
{
    auto source = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(source, nullptr);
    for (int program = 0; program < source->getNumPrograms(); ++program)
    {
        source->setCurrentProgram(program);
        // Each program gets its own offset (0.1, 0.2, ...) and name, so a state that swapped or
        // merged programs would not come back identical.
        moveEveryPlainParameter(*source, 0.1f * (float) (program + 1));
        source->changeProgramName(program, "Round " + juce::String(program));
    }
    // Current program 2, or the last program when there are fewer than three.
    source->setCurrentProgram(std::min(2, source->getNumPrograms() - 1));
    *source->getMidiBinding(3) = { MidiBinding::typeController, 5, 20, 60, 0 };

    // The whole state read into a fresh instance must give back the same bytes.
    const auto whole = wholeState(*source);
    auto fresh = makePrepared(factory(), mainLayout(), kRate, 512);
    fresh->setStateInformation(whole.data(), (int) whole.size());
    EXPECT_EQ(wholeState(*fresh), whole);

    const auto current = currentProgramState(*source);
    auto other = makePrepared(factory(), mainLayout(), kRate, 512);
    other->setCurrentProgramStateInformation(current.data(), (int) current.size());
    EXPECT_EQ(currentProgramState(*other), current);
    // Parameters the factory lists in outsideTheState are skipped; every other value must match
    // after the current-program restore.
    const auto& outside = factory().outsideTheState;
    for (auto* p : source->getParameters())
    {
        const auto name = p->getName(64);
        const bool carried = std::none_of(outside.begin(), outside.end(), [&](const char* n) { return name == n; });
        if (carried)
        {
            EXPECT_EQ(other->getParameters()[p->getParameterIndex()]->getValue(), p->getValue()) << name;
        }
    }
}

namespace
{
/** A state chunk is a chain of blocks, each a 32-bit host-order length and its bytes: the header
    block, the record block, the rest. Offsets of the length words of the first two. */
constexpr size_t headerLengthAt = 0;
// Words inside the header block, which in a good chunk spans bytes 4 to 15, since the record
// block's length word follows at 16.
constexpr size_t magicAt = 4;
constexpr size_t codeAt = 8;
constexpr size_t versionAt = 12;
constexpr size_t recordLengthAt = 16;

// Host byte order, as the block length words are stored.
void putWord(Bytes& bytes, size_t at, uint32_t word) { std::memcpy(bytes.data() + at, &word, 4); }
// Most significant byte first: 0x01020304 lands as 01 02 03 04; used for the code and version
// words this test corrupts.
void putBigEndian(Bytes& bytes, size_t at, uint32_t word)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + (size_t) k] = (uint8_t) (word >> (24 - 8 * k));
}
// memcpy reads a possibly unaligned word without undefined behaviour; host order, like putWord.
uint32_t wordAt(const Bytes& bytes, size_t at)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

struct Corruption
{
    std::string what;
    Bytes chunk;
};

// Each corruption is a copy of the good chunk, cut short or with one word changed.
std::vector<Corruption> corruptionsOf(const Bytes& good)
{
    // Length of the record block taken from the good chunk, used to cut inside the records and one
    // byte short of their end.
    const size_t recordBytes = wordAt(good, recordLengthAt);
    const auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // The first n bytes of the good chunk; n must not exceed its size.
    const auto truncated = [&](size_t n) { return Bytes(good.begin(), good.begin() + (long) n); };
    // For a record block of R bytes the records start at 20, so with R = 100 the cuts fall at 70
    // and 119. The length words also get 0x7FFFFFFF and values that read as negative in a signed
    // 32-bit int: 0xFFFFFFFF is -1, 0x80000000 the lowest.
    return {
        { "empty", {} },
        { "three bytes", truncated(3) },
        { "header only", truncated(recordLengthAt) },
        { "cut in the records", truncated(recordLengthAt + 4 + recordBytes / 2) },
        { "one record byte short", truncated(recordLengthAt + 4 + recordBytes - 1) },
        { "wrong magic", with([](Bytes& b) { b[magicAt] ^= 0x20; }) },
        { "wrong code", with([](Bytes& b) { putBigEndian(b, codeAt, fourCharCode("Xxxx")); }) },
        { "version too old", with([](Bytes& b) { putBigEndian(b, versionAt, 101); }) },
        { "header length huge", with([](Bytes& b) { putWord(b, headerLengthAt, 0x7FFFFFFF); }) },
        { "header length negative", with([](Bytes& b) { putWord(b, headerLengthAt, 0xFFFFFFFF); }) },
        { "header length short", with([](Bytes& b) { putWord(b, headerLengthAt, 8); }) },
        { "record length huge", with([](Bytes& b) { putWord(b, recordLengthAt, 0x7FFFFFFF); }) },
        { "record length negative", with([](Bytes& b) { putWord(b, recordLengthAt, 0x80000000); }) },
        { "record length short", with([&](Bytes& b) { putWord(b, recordLengthAt, (uint32_t) recordBytes / 2); }) },
        { "record length zero", with([](Bytes& b) { putWord(b, recordLengthAt, 0); }) },
    };
}
} // namespace

TEST_P(AllEffects, CorruptChunksAreRefusedAndNothingChanges)
{
    auto source = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(source, nullptr);
    moveEveryPlainParameter(*source, 0.25f);

    // The held effect is set apart from the source, last program and values at 0.6 instead of
    // 0.25, so a partial read of a source chunk would show as a change.
    auto held = makePrepared(factory(), mainLayout(), kRate, 512);
    held->setCurrentProgram(held->getNumPrograms() - 1);
    moveEveryPlainParameter(*held, 0.6f);
    const auto wholeBefore = wholeState(*held);
    const auto currentBefore = currentProgramState(*held);
    const int programBefore = held->getCurrentProgram();

    struct Reader
    {
        const char* name;
        Bytes chunk;
        // Pointer to either AudioProcessor reader, so both run through the same list of
        // corruptions.
        void (juce::AudioProcessor::*read)(const void*, int);
    };
    const Reader readers[] = {
        { "whole state", wholeState(*source), &juce::AudioProcessor::setStateInformation },
        { "current program", currentProgramState(*source), &juce::AudioProcessor::setCurrentProgramStateInformation },
    };
    for (const auto& reader : readers)
        for (const auto& c : corruptionsOf(reader.chunk))
        {
            // In an allocation of exactly its size, so that the sanitizer build sees a read past it.
            auto copy = std::make_unique<uint8_t[]>(std::max<size_t>(c.chunk.size(), 1));
            std::copy(c.chunk.begin(), c.chunk.end(), copy.get());
            (held.get()->*reader.read)(c.chunk.empty() ? nullptr : copy.get(), (int) c.chunk.size());

            // After each refused chunk, both states and the program index must be exactly as
            // before.
            EXPECT_EQ(wholeState(*held), wholeBefore) << reader.name << ": " << c.what;
            EXPECT_EQ(currentProgramState(*held), currentBefore) << reader.name << ": " << c.what;
            EXPECT_EQ(held->getCurrentProgram(), programBefore) << reader.name << ": " << c.what;
        }
}

namespace
{
/** Program 3 with every plain parameter moved, as a user leaves it: the state a host saves.
    Agitation is off: it draws random targets whenever a ramp starts and moves values without
    telling the host, by design. Parameters whose random part a restore draws anew are held
    at 0. */
Bytes savedOnProgramThree(MyEffect& effect, const EffectFactory& factory)
{
    // Program 3, or the last program when there are fewer than four.
    effect.setCurrentProgram(std::min(3, effect.getNumPrograms() - 1));
    moveEveryPlainParameter(effect, 0.45f);
    parameterNamed(effect, "Agitation")->setValue(0.0f);
    // Every effect must have an Agitation parameter and each name listed in redrawnOnRestore,
    // since the lookups are used unchecked.
    for (const char* name : factory.redrawnOnRestore)
        parameterNamed(effect, name)->setValue(0.0f);
    return wholeState(effect);
}

/** `blocks` host blocks of the harness's signal, every output channel frame by frame. Offline,
    what the effect draws at random in its steps (detuning) it draws on this thread, from the
    same seed for every render. */
std::vector<std::vector<float>> renderSeeded(MyEffect& effect, std::pair<int, int> layout, int blocks)
{
    // Reseeding at the start of each render gives the original and the restored effect the same
    // random draws.
    SetRandSeed(0x5EED);
    const int channels = std::max(layout.first, layout.second);
    // Output channels only, each one vector of blocks × 512 frames.
    std::vector<std::vector<float>> out((size_t) layout.second);
    TestSignal signal;
    juce::AudioBuffer<float> buffer(channels, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        signal.fill(buffer);
        effect.processBlock(buffer, midi);
        for (int c = 0; c < layout.second; ++c)
            out[(size_t) c].insert(out[(size_t) c].end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + 512);
    }
    return out;
}

// Puts each line on its own indented row in failure messages.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines)
        all += "\n  " + line;
    return all;
}
} // namespace

TEST_P(AllEffects, ARestoredProgramPlaysWhatWasSavedSampleForSample)
{
    // Offline, and with no message loop turning: every step of the effect runs in its blocks.
    auto original = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(original, nullptr);
    original->setNonRealtime(true);
    const auto chunk = savedOnProgramThree(*original, factory());

    auto restored = makePrepared(factory(), mainLayout(), kRate, 512);
    restored->setNonRealtime(true);
    restored->setStateInformation(chunk.data(), (int) chunk.size());
    // The restore must land on the same program and give back the same bytes before any audio is
    // compared.
    ASSERT_EQ(restored->getCurrentProgram(), original->getCurrentProgram());
    ASSERT_EQ(wholeState(*restored), chunk);

    // The original renders first, then the restored; each render reseeds, so both start from the
    // same draws.
    const auto expected = renderSeeded(*original, mainLayout(), 100);
    const auto actual = renderSeeded(*restored, mainLayout(), 100);
    for (size_t c = 0; c < expected.size(); ++c)
    {
        const auto& a = expected[c];
        const auto& b = actual[c];
        const auto first = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
        // Prints the first differing frame with both samples; when the channel matches, first
        // equals the size and both ternaries print 0.
        EXPECT_EQ(first, (long) a.size()) << "channel " << c << " differs from frame " << first << ": "
                                          << (first < (long) a.size() ? a[(size_t) first] : 0.0f) << " saved, "
                                          << (first < (long) a.size() ? b[(size_t) first] : 0.0f) << " restored";
        // Guards against two silent renders, which would pass the comparison trivially.
        EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.01f) << "channel " << c << " is silent";
    }
}

TEST_P(AllEffects, TheHostsCopyFollowsARestoreAProgramChangeAndAWriteThatMovesOthers)
{
    auto source = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(source, nullptr);
    const auto chunk = savedOnProgramThree(*source, factory());

    auto effect = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(effect, nullptr);
    HostCopy host(*effect);
    // Turns the message loop until the host copy reports no stale entries, returning whether it
    // caught up.
    const auto hostIsCurrent = [&] { return runMessageLoopUntil([&] { return host.staleEntries().empty(); }); };

    effect->setStateInformation(chunk.data(), (int) chunk.size());
    EXPECT_TRUE(hostIsCurrent()) << "after the restore:" << joined(host.staleEntries());

    // Program 0 kept its values: every value the restore set moves.
    effect->setCurrentProgram(0);
    EXPECT_TRUE(hostIsCurrent()) << "after the program change:" << joined(host.staleEntries());

    // The factory's movingWrite names a parameter whose write moves others; without one, Agitation
    // 1 Ampl is used.
    auto* moving = factory().movingWrite != nullptr ? parameterNamed(*effect, factory().movingWrite)
                                                    : parameterNamed(*effect, "Agitation 1 Ampl");
    ASSERT_NE(moving, nullptr);
    // Written through the host copy, as a host would; every parameter the write moves must then
    // reach the copy.
    host.write(moving->getParameterIndex(), 0.8f);
    EXPECT_TRUE(hostIsCurrent()) << "after writing " << moving->getName(64) << ":" << joined(host.staleEntries());
}

//==================================================================================================
// MIDI and parameter texts

TEST_P(AllEffects, ANoteBoundToATwoStepParameterTogglesItOncePerHostBlock)
{
    // The probe only finds the first discrete, two-step, non-meta parameter; each block length
    // then gets a fresh prepared effect.
    auto probe = factory().make();
    int index = -1;
    for (auto* p : probe->getParameters())
        if (p->isDiscrete() && p->getNumSteps() == 2 && ! p->isMetaParameter())
        {
            index = p->getParameterIndex();
            break;
        }
    ASSERT_GE(index, 0) << "no two-step parameter";

    for (int length : { 512, 1024, 1025, 2048, 3072 })
    {
        auto effect = makePrepared(factory(), mainLayout(), kRate, length);
        *effect->getMidiBinding(index) = { MidiBinding::typeNote, 1, 0, 36, 0 };
        auto* parameter = effect->getParameters()[index];
        // Starts at 0, so one toggle reads exactly 1 and a second would bring it back to 0.
        parameter->setValue(0.0f);

        const int channels = std::max(mainLayout().first, mainLayout().second);
        juce::AudioBuffer<float> buffer(channels, length);
        TestSignal signal;
        signal.fill(buffer);
        juce::MidiBuffer midi;
        // One note-on at sample 7 of the block.
        midi.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 100), 7);
        effect->processBlock(buffer, midi);
        effect->processMidiMessages();

        // After the block and processMidiMessages, the value must be 1: toggled once, not twice,
        // for any host block length.
        EXPECT_EQ(parameter->getValue(), 1.0f) << "host block of " << length;
    }
}

TEST_P(AllEffects, EveryParameterTextParsesBackToItsValue)
{
    auto effect = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(effect, nullptr);
    for (auto* p : effect->getParameters())
    {
        // Descriptions of values whose text does not parse back to them; only the count and the
        // first are reported.
        const auto failures = textRoundTripFailures(*p);
        EXPECT_TRUE(failures.empty()) << factory().name << "/" << p->getName(1024).trim() << ": " << failures.size()
                                      << " values, first " << (failures.empty() ? std::string() : failures.front());
    }
}

//==================================================================================================
// Threads

TEST_P(AllEffects, TheAudioThreadAllocatesNothing)
{
    const int channels = std::max(mainLayout().first, mainLayout().second);
    auto effect = makePrepared(factory(), mainLayout(), kRate, 3000);
    ASSERT_NE(effect, nullptr);
    moveEveryPlainParameter(*effect, 0.9f);

    juce::AudioBuffer<float> buffer(channels, 3000);
    juce::MidiBuffer midi;
    // Room is reserved and both events are added before the counter starts, so only allocations
    // inside the effect's calls are counted.
    midi.ensureSize(1024);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 0);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 90), 1500);
    TestSignal signal;
    signal.fill(buffer);

    auto* preset = parameterNamed(*effect, "Preset");
    ASSERT_NE(preset, nullptr);
    for (bool offline : { false, true })
    {
        // Offline, the interpolation of a preset recall also runs in processBlock.
        effect->setNonRealtime(offline);
        // A recall is started for the offline pass only.
        if (offline)
            preset->setValue(0.5f);
        long allocations = 0;
        {
            AllocationCounter counter;
            int block = 0;
            // Lengths from 0 up to the prepared 3000, each for 8 blocks, where k = 3 and k = 7 go
            // to processBlockBypassed.
            for (int length : { 64, 1, 1023, 1024, 1025, 1500, 3000, 0 })
                for (int k = 0; k < 8; ++k, ++block)
                {
                    // Refers to the first length frames of the existing channel pointers rather
                    // than copying the samples.
                    juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), channels, 0, length);
                    if (k % 4 == 3)
                        effect->processBlockBypassed(view, midi);
                    else
                        effect->processBlock(view, midi);
                }
            // Read before the counter goes out of scope.
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0) << (offline ? "offline" : "real time");
    }
}

TEST_P(AllEffects, HostAudioAndAgitatorThreadsRunTogether)
{
    const int channels = std::max(mainLayout().first, mainLayout().second);
    const int outputs = mainLayout().second;
    auto effect = makePrepared(factory(), mainLayout(), kRate, 512);
    ASSERT_NE(effect, nullptr);
    HostListener host(*effect);
    // Saved before any thread starts, so the host thread's restores bring back the initial states.
    const auto savedWhole = wholeState(*effect);
    const auto savedCurrent = currentProgramState(*effect);

    std::atomic<bool> nonFinite { false };
    juce::AudioBuffer<float> buffer(channels, 512);
    juce::MidiBuffer midi;
    TestSignal signal;
    // Runs as one block on the audio thread each time; a non-finite block only sets the flag,
    // which is read after the threads stop.
    AudioThread audio([&] {
        signal.fill(buffer);
        effect->processBlock(buffer, midi);
        if (! allFinite(buffer, outputs))
            nonFinite = true;
    });

    std::atomic<bool> hostDone { false };
    std::thread hostThread([&] {
        // A fixed seed gives the same sequence of writes on every run.
        std::mt19937 random(7);
        const auto& params = effect->getParameters();
        std::uniform_int_distribution<int> anyParameter(0, params.size() - 1);
        std::uniform_real_distribution<float> anyValue(0.0f, 1.0f);
        // Writes begin only once the audio thread has run 10 blocks.
        audio.waitForBlocks(10, 10000);
        // 3000 random writes; every 150th also changes the program, cycling through them, while i
        // = 250, 750, ... restores the whole state and i = 400, 900, ... the current program
        // state.
        for (int i = 0; i < 3000; ++i)
        {
            params[anyParameter(random)]->setValue(anyValue(random));
            if (i % 150 == 0)
                effect->setCurrentProgram(i / 150 % effect->getNumPrograms());
            if (i % 500 == 250)
                effect->setStateInformation(savedWhole.data(), (int) savedWhole.size());
            if (i % 500 == 400)
                effect->setCurrentProgramStateInformation(savedCurrent.data(), (int) savedCurrent.size());
        }
        hostDone = true;
    });

    // The message thread runs the engine timer, which starts the agitator thread.
    const bool finished = runMessageLoopUntil([&] { return hostDone.load() && effect->isAgitatorRunning(); }, 60000);
    hostThread.join();
    // The audio thread must still complete 10 more blocks after the host thread has ended.
    EXPECT_TRUE(audio.waitForBlocks(audio.blocksProcessed() + 10, 10000));
    audio.stop();

    // The agitator thread reports to the host until the effect stops it on destruction.
    host.outliveProcessor();
    effect.reset();

    EXPECT_TRUE(finished);
    EXPECT_FALSE(nonFinite.load());
    // Every value reported to the host must lie in 0..1.
    for (const auto& change : host.changes())
        EXPECT_TRUE(change.value >= 0.0f && change.value <= 1.0f) << change.index << ": " << change.value;
}

// Each test instance is named after its factory's name field.
INSTANTIATE_TEST_SUITE_P(Family, AllEffects, ::testing::ValuesIn(allEffectFactories()),
                         [](const ::testing::TestParamInfo<EffectFactory>& info) { return std::string(info.param.name); });
