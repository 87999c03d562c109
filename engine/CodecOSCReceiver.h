#pragma once

#include "CodecOSC.h"

#include <functional>

class MyEffect;

/**
    The instance's OSC endpoint: answers the remote-control requests under "/ZarqTools/" for the
    effect it belongs to (which is the object itself, through MyEffect's bases).

    A request is checked before anything acts on it: wrong argument count or types, a
    non-finite number, a parameter index outside the effect's parameters or a port outside
    1..65535 make the whole request ignored. Values are clamped to 0..1. Requests inside a
    bundle are ignored. Everything runs on the message thread.
*/
class CodecOSCReceiver : public CodecOSC
{
public:
    /** Every bundle of a parameter listing holds the header and at most this many parameters. */
    static constexpr int parametersPerBundle = 40;

    CodecOSCReceiver() = default;
    ~CodecOSCReceiver() override;

    /** Connects the endpoint to its effect once the effect is built; requests are ignored
        until then. */
    void attachEffect(MyEffect& owner) noexcept { effect = &owner; }

    /** Closes the listening socket and disconnects the endpoint from its effect, before the
        effect's members are destroyed; requests already queued are then ignored. Idempotent. */
    void detachEffect();

    /** Announces the instance to the reply target: "/ZarqTools/alive" with the local address,
        the local port, the identifier and the effect's name. Nothing when switched off. */
    void sendAlive();

protected:
    void oscMessageReceived(const juce::OSCMessage& message) override;
    void oscBundleReceived(const juce::OSCBundle&) override {}

private:
    void isAlive(const juce::OSCMessage&);
    void getPluginInfos(const juce::OSCMessage&);
    void getAllParameters(const juce::OSCMessage&);
    void getAllParametersValues(const juce::OSCMessage&);
    void updateParameterValue(const juce::OSCMessage&);
    void getParameterValues(const juce::OSCMessage&);
    void updateNumberedParameter(const juce::OSCMessage&);
    void getParameterValue(const juce::OSCMessage&);
    void getParameterText(const juce::OSCMessage&);
    void getParameterName(const juce::OSCMessage&);
    void isSameUUID(const juce::OSCMessage&);
    void sameUUID(const juce::OSCMessage&);
    void identify(const juce::OSCMessage&);

    /** Stores the host (string) and port (float32) of arguments 0 and 1 as the reply target;
        false, storing nothing, when the port is not a valid port. */
    bool storeReplyTarget(const juce::OSCMessage& message);

    /** Sends one message to the reply target, opening and closing the connection. */
    void reply(const juce::OSCMessage& message);

    /** Sends one parameter message per parameter, in bundles headed by
        "/ZarqTools/sendAllParametersHeader". */
    void sendParameterBundles(const std::function<juce::OSCMessage(int index)>& messageFor);

    int parameterCount() const;

    MyEffect* effect = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CodecOSCReceiver)
};
