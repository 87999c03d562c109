/*
 * Wraps every device type the manager would offer, whether built by the stored maker or by JUCE's
 * defaults, in a ServerSafeDeviceType, and hands ownership of each wrapped type to the manager's
 * array.
 */
#include "AppDeviceManager.h"

#include "ServerSafeDeviceType.h"

AppDeviceManager::AppDeviceManager(TypeMaker maker) : makeTypes(std::move(maker)) {}

void AppDeviceManager::createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    juce::OwnedArray<juce::AudioIODeviceType> made;
    if (makeTypes)
        makeTypes(made);
    else
        juce::AudioDeviceManager::createAudioDeviceTypes(made);
    while (! made.isEmpty())
        types.add(new ServerSafeDeviceType(std::unique_ptr<juce::AudioIODeviceType>(made.removeAndReturn(0))));
}
