#pragma once

#include "MyEffect.h"
#include "ZarqParameter.h"

#include <array>

namespace zarqtest
{
/** A 51-parameter effect for the remote-control tests, as many parameters as the largest
    shipped effect, so that a parameter listing needs a full bundle of 40 and a second of 11.
    Parameters 0..7 carry the names that remote control hides; every third is discrete. */
class OscTestEffect : public MyEffect
{
public:
    static constexpr int numParams = 51;
    static constexpr int numHidden = 8;

    static DeliverableInfo makeInfo()
    {
        DeliverableInfo info;
        info.name = "Zarq OSC Test";
        info.code = 0x5a4f7363; // "ZOsc"
        return info;
    }

    OscTestEffect()
        : MyEffect(BusesProperties()
                       .withInput("Input", juce::AudioChannelSet::stereo(), true)
                       .withOutput("Output", juce::AudioChannelSet::stereo(), true),
                   makeInfo())
    {
        for (int i = 0; i < numParams; ++i)
        {
            values[(size_t) i] = defaultValue(i);
            addParameter(new ZarqParameter(*this, i));
        }
        InitMIDI();
        startProcess();
    }

    ~OscTestEffect() override { stopBackgroundActivity(); }

    static float defaultValue(int i) { return (float) i / 100.0f; }

    static juce::String nameOf(int i)
    {
        // Hidden: the meta parameters (in the spellings and cases remote control must catch)
        // and the agitation controls.
        static const char* const hidden[numHidden] = { "Preset",       " superslider ", "InterSpeed",   "LoadSpeed",
                                                       "Load Speed",   "Super Slider",  "Agitation",    "Voice AGIT 2" };
        return i < numHidden ? juce::String(hidden[i]) : "Param " + juce::String(i);
    }

    static bool discrete(int i) { return i % 3 == 0; }
    static int numSteps(int i) { return discrete(i) ? 4 : 1024; }
    static juce::String textOf(float value) { return juce::String(value, 3) + " u"; }

    // MyEffect
    juce::String getIndexedParameterTextFromValue(int, float value, int) override { return textOf(value); }
    float getIndexedParameterValueFromText(int, juce::String text) override { return text.getFloatValue(); }
    juce::String getIndexedParameterText(int i) override { return textOf(getIndexedParameter(i)); }
    void setIndexedParameter(int i, float value) override
    {
        if (i < 0 || i >= numParams)
            return;
        NonInterpolateParameter(i, true);
        values[(size_t) i] = value;
        ++writes;
    }
    float getIndexedParameter(int i) override { return (i >= 0 && i < numParams) ? values[(size_t) i] : 0.0f; }
    juce::String getIndexedParameterName(int i) override { return nameOf(i); }
    bool getIndexedParameterDiscrete(int i) override { return discrete(i); }
    int getIndexedParameterNumSteps(int i) override { return numSteps(i); }
    void getPresetStates(int*) override {}
    void initPreset() override {}
    void SetPreset(long, long) override {}
    void* getPresetPointer(int) override { return values.data(); }
    void* getPresetPointerAP(int) override { return values.data(); }
    int getProgramSize() override { return 0; }
    int getProgramID() override { return (int) getDeliverable().code; }

    // AudioProcessor
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using MyEffect::processBlock;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "Only"; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    /** Hands a message straight to the request dispatcher, as the receiver would. */
    void deliver(const juce::OSCMessage& message) { oscMessageReceived(message); }

    std::array<float, numParams> values {};
    /** Every parameter write, however it arrived. */
    int writes = 0;
};
} // namespace zarqtest

/** Tests that search the port range from 1123 run one at a time across test processes. CTest
    keeps them apart within one run (the osc_port_range resource lock in tests/CMakeLists.txt);
    this lock also keeps apart runs of other build trees on the same machine. */
class OscPortRangeLock
{
public:
    OscPortRangeLock() { lock.enter(-1); }
    ~OscPortRangeLock() { lock.exit(); }

    /** The first port of the search range that a socket can bind now, as the endpoint binds
        it (any address, no port reuse); 0 when every one is held. Ports that processes outside
        this project hold are skipped, whatever they are. */
    static int firstFreePort()
    {
        for (int p = zarqtest::OscTestEffect::defaultBasePort;
             p < zarqtest::OscTestEffect::defaultBasePort + zarqtest::OscTestEffect::portSearchCount; ++p)
        {
            juce::DatagramSocket probe(false);
            probe.setEnablePortReuse(false);
            if (probe.bindToPort(p))
                return p;
        }
        return 0;
    }

private:
    juce::InterProcessLock lock { "zarq-osc-port-range" };
};
