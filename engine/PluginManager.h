#pragma once

#include <juce_events/juce_events.h>

/**
    Process-wide registry of the live effect instances; each instance enters itself as a
    change listener. One manager exists while at least one user holds it: acquireShared()
    creates it for the first user, releaseShared() deletes it when the last user lets go.
*/
class PluginManager : public juce::ChangeBroadcaster
{
public:
    PluginManager() = default;
    ~PluginManager() override;

    /** The shared manager, created when it has no user yet; counts one more user. */
    static PluginManager* acquireShared();

    /** Drops one user of the shared manager; the last one deletes it. */
    static void releaseShared();

    /** Users currently holding the shared manager (0 when none exists). */
    static int getSharedUserCount();

    /** Lists p once (an earlier entry of p is replaced) and makes it a change listener. */
    void addPlugin(juce::ChangeListener* p);

    /** Removes every entry of p and its change listening; returns the entries left. An unlisted p
        changes nothing. */
    int removePlugin(juce::ChangeListener* p);

    int getNumPlugins() const;

private:
    juce::CriticalSection lock;
    juce::Array<juce::ChangeListener*> plugins;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginManager)
};
