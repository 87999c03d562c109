#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/**
    Identifies the application that loaded the effect, from the path of its executable, and
    names it. Ids run 0..51; 0 is an unknown host. Some ids change engine behaviour (offline
    rendering hosts, multichannel hosts, block-size handling), see the callers.
*/
class MyPluginHostType
{
public:
    /** Takes the id of the running host. */
    MyPluginHostType();

    /** Takes a given id, e.g. the engine's cached one. */
    explicit MyPluginHostType(int hostId) noexcept : type(hostId) {}

    /** Id of the running host, from the host application's path. Not cached here. */
    static int getHostType();

    /**
        Id for a host executable path: rules are tried in a fixed order on the full path or on
        its file name, the first match wins; no match (also an empty path) gives 0.
    */
    static int hostIdFromPath(const juce::String& path);

    /** Display name of `type`; "Unknown" for ids outside 1..51. */
    const char* getHostDescription() const noexcept;

    int32_t type = 0;
};
