/*
 * Names the plug-in format and the host for display: formatName turns the wrapper type into a
 * label, getHostName describes the host that getHostType found, and getHostType runs detection
 * once per process and keeps the answer in a function-local static.
 */
#include "MyEffect.h"

#include "MyPluginHostType.h"

namespace
{
/** Display name of a plug-in format. */
const char* formatName(juce::AudioProcessor::WrapperType type)
{
    using P = juce::AudioProcessor;

    // Undefined and any value outside the listed cases give "Unknown".
    switch (type)
    {
        case P::wrapperType_VST:         return "VST";
        case P::wrapperType_VST3:        return "VST3";
        case P::wrapperType_AudioUnit:   return "AudioUnit";
        case P::wrapperType_AudioUnitv3: return "AudioUnit v3";
        case P::wrapperType_AAX:         return "AAX";
        case P::wrapperType_Standalone:  return "StandAlone";
        case P::wrapperType_Unity:       return "Unity";
        case P::wrapperType_LV2:         return "LV2";
        case P::wrapperType_Undefined:   break;
    }
    return "Unknown";
}
} // namespace

juce::String MyEffect::getPluginType()
{
    return formatName(wrapperType);
}

juce::String MyEffect::getHostName()
{
    // A standalone app has no host, so its name is empty.
    if (wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        return {};

    return MyPluginHostType(getHostType()).getHostDescription();
}

int MyEffect::getHostType()
{
    // Detected once per process on first use; read-only afterwards, from any thread.
    static const int hostType = MyPluginHostType::getHostType();
    return hostType;
}
