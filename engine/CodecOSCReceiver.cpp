/*
 * Answers OSC requests for the attached effect: oscMessageReceived matches each message's address
 * against a fixed table and calls one handler per request. Handlers check the argument types and
 * values. Some of them store the sender's host and port as the reply target, and then send the
 * answer through reply or sendParameterBundles, which each connect the sender, send and
 * disconnect. The effect pointer is the shared state: detachEffect clears it, and from then on
 * every incoming request is dropped before any handler runs.
 */
#include "CodecOSCReceiver.h"

#include "MyEffect.h"
#include "OscArguments.h"

#include <algorithm>

namespace
{
const juce::String updateParameterPrefix { "/ZarqTools/updateParameter" };

// Builds a message with the given address and no arguments; callers append the arguments in the
// order the remote side reads them.
juce::OSCMessage makeMessage(const char* address)
{
    return juce::OSCMessage(juce::OSCAddressPattern(address));
}
} // namespace

CodecOSCReceiver::~CodecOSCReceiver()
{
    // The socket is closed here, while the effect is still whole, so no message arrives for a
    // handler after the effect is gone.
    detachEffect();
}

void CodecOSCReceiver::detachEffect()
{
    // Cleared first, so any message already queued on the message thread fails the null check in
    // oscMessageReceived and is ignored.
    effect = nullptr;
    stopListening();
    socket.reset();
}

int CodecOSCReceiver::parameterCount() const
{
    // Dereferences the effect without a check; it is only reached from handlers, which run after
    // oscMessageReceived has rejected a null effect.
    return effect->getMyNumParameters();
}

//==================================================================================================
// Dispatch

void CodecOSCReceiver::oscMessageReceived(const juce::OSCMessage& message)
{
    // This check is what lets every handler below use `effect` without testing it again.
    if (! oscOn || effect == nullptr)
        return;

    using Handler = void (CodecOSCReceiver::*)(const juce::OSCMessage&);
    // One dispatch entry: the fixed address a received pattern is tested against, and the member
    // function that handles it.
    struct Row
    {
        juce::OSCAddress address;
        Handler handle;
    };

    // Matched in this order; the first row that a (possibly wildcard) pattern matches handles
    // it. The numbered updates come between the two groups.
    static const Row firstRows[] = {
        { "/ZarqTools/isAlive", &CodecOSCReceiver::isAlive },
        { "/ZarqTools/getPluginInfos", &CodecOSCReceiver::getPluginInfos },
        { "/ZarqTools/getAllParameters", &CodecOSCReceiver::getAllParameters },
        { "/ZarqTools/getAllParametersValues", &CodecOSCReceiver::getAllParametersValues },
        { "/ZarqTools/updateParameterValue", &CodecOSCReceiver::updateParameterValue },
        { "/ZarqTools/getParameterValues", &CodecOSCReceiver::getParameterValues },
    };
    static const Row lastRows[] = {
        { "/ZarqTools/getParameterValue", &CodecOSCReceiver::getParameterValue },
        { "/ZarqTools/getParameterText", &CodecOSCReceiver::getParameterText },
        { "/ZarqTools/getParameterName", &CodecOSCReceiver::getParameterName },
        { "/ZarqTools/isSameUUID", &CodecOSCReceiver::isSameUUID },
        { "/ZarqTools/sameUUID", &CodecOSCReceiver::sameUUID },
        { "/ZarqTools/identify", &CodecOSCReceiver::identify },
    };

    // The received pattern may hold OSC wildcards; matches tests it against each fixed address, so
    // a pattern such as "/ZarqTools/get*" is handled by the first row it fits.
    const auto pattern = message.getAddressPattern();

    for (const auto& row : firstRows)
    {
        if (pattern.matches(row.address))
        {
            (this->*row.handle)(message);
            return;
        }
    }

    // Tested only after firstRows, because "/ZarqTools/updateParameterValue" also starts with this
    // prefix and would otherwise reach updateNumberedParameter. The prefix test uses the raw
    // pattern text, so wildcards play no part here.
    if (pattern.toString().startsWith(updateParameterPrefix))
    {
        updateNumberedParameter(message);
        return;
    }

    for (const auto& row : lastRows)
    {
        if (pattern.matches(row.address))
        {
            (this->*row.handle)(message);
            return;
        }
    }
}

//==================================================================================================
// Replies

bool CodecOSCReceiver::storeReplyTarget(const juce::OSCMessage& message)
{
    // The port is checked before anything is stored, so a request with a bad port leaves the old
    // host and port in place. For example, a float 9000.0 becomes port 9000.
    const auto port = OscArguments::toPort(message[1].getFloat32());
    if (! port)
        return false;
    replyHost = message[0].getString();
    replyPort = *port;
    return true;
}

void CodecOSCReceiver::reply(const juce::OSCMessage& message)
{
    // Returns quietly when there is no usable target (empty host or invalid port) or the sender
    // cannot connect; the request then gets no answer.
    if (! connectSender())
        return;
    sender.send(message);
    sender.disconnect();
}

void CodecOSCReceiver::sendParameterBundles(const std::function<juce::OSCMessage(int index)>& messageFor)
{
    if (! connectSender())
        return;

    // Example: with 85 parameters the bundles hold 40, 40 and 5 parameter messages, each after its
    // own header. With 80 the loop stops after two bundles, since first reaches 80.
    const int count = parameterCount();
    int first = 0;

    // One datagram per bundle; with no parameters a bundle with only the header is sent.
    do
    {
        juce::OSCBundle bundle; // immediate time tag
        bundle.addElement(juce::OSCMessage(juce::OSCAddressPattern("/ZarqTools/sendAllParametersHeader"),
                                           localIP, (float) localPort));

        // With zero parameters this is 0 on the only pass, which is why the loop is a do-while:
        // one header-only bundle still goes out.
        const int inBundle = std::min(count - first, parametersPerBundle);
        for (int i = first; i < first + inBundle; ++i)
            bundle.addElement(messageFor(i));

        sender.send(bundle);
        first += inBundle;
    } while (first < count);

    sender.disconnect();
}

void CodecOSCReceiver::sendAlive()
{
    if (! oscOn || effect == nullptr)
        return;

    // Same fields as the isAlive answer, without the parameter count; it goes to whatever target
    // is stored and does not change it.
    auto message = makeMessage("/ZarqTools/alive");
    message.addString(localIP);
    message.addFloat32((float) localPort);
    message.addString(uuid);
    message.addString(effect->getName());
    reply(message);
}

//==================================================================================================
// Requests

void CodecOSCReceiver::isAlive(const juce::OSCMessage& message)
{
    // Arguments are the reply host (string) and port (float); the answer ends with the parameter
    // count as a float.
    if (! OscArguments::hasTypes(message, "sf") || ! storeReplyTarget(message))
        return;

    auto answer = makeMessage("/ZarqTools/alive");
    answer.addString(localIP);
    answer.addFloat32((float) localPort);
    answer.addString(uuid);
    answer.addString(effect->getName());
    answer.addFloat32((float) parameterCount());
    reply(answer);
}

void CodecOSCReceiver::getPluginInfos(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "sf") || ! storeReplyTarget(message))
        return;

    auto answer = makeMessage("/ZarqTools/sendPluginInfos");
    answer.addString(localIP);
    answer.addFloat32((float) localPort);
    answer.addString(uuid);
    answer.addString(effect->getPluginType());
    answer.addString(effect->getHostName());
    answer.addString(effect->getTrackName());
    reply(answer);
}

void CodecOSCReceiver::getAllParameters(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "sf") || ! storeReplyTarget(message))
        return;

    // The lambda is called once per index from 0 to count - 1. The discrete flag is an int32,
    // while index, steps and visibility are floats.
    sendParameterBundles([this](int i) {
        auto m = makeMessage("/ZarqTools/sendParameters");
        m.addFloat32((float) i);
        m.addString(effect->getIndexedParameterName(i));
        m.addInt32(effect->getIndexedParameterDiscrete(i) ? 1 : 0);
        m.addFloat32((float) effect->getIndexedParameterNumSteps(i));
        m.addFloat32(effect->getIndexedParameter(i));
        m.addString(effect->getIndexedParameterText(i));
        m.addFloat32(effect->getParameterVisibility(i) ? 1.0f : 0.0f);
        return m;
    });
}

void CodecOSCReceiver::getAllParametersValues(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "sf") || ! storeReplyTarget(message))
        return;

    sendParameterBundles([this](int i) {
        auto m = makeMessage("/ZarqTools/sendParameterValue");
        m.addFloat32((float) i);
        m.addFloat32(effect->getIndexedParameter(i));
        return m;
    });
}

void CodecOSCReceiver::updateParameterValue(const juce::OSCMessage& message)
{
    // No reply and no reply target: argument 0 is the parameter index and argument 1 the value,
    // both floats. An invalid index or value drops the whole request.
    if (! OscArguments::hasTypes(message, "ff"))
        return;

    const auto index = OscArguments::toIndex(message[0].getFloat32(), parameterCount());
    const auto value = OscArguments::toValue(message[1].getFloat32());
    if (index && value)
        effect->setParameterNotifyingHost(*index, *value);
}

void CodecOSCReceiver::getParameterValues(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "sfi"))
        return;

    // Here the index is the third argument, an int32. It is validated before storeReplyTarget, so
    // a request with a bad index does not change the reply target.
    const auto index = OscArguments::toIndex((int64_t) message[2].getInt32(), parameterCount());
    if (! index || ! storeReplyTarget(message))
        return;

    auto answer = makeMessage("/ZarqTools/sendParameterValues");
    answer.addString(localIP);
    answer.addFloat32((float) localPort);
    answer.addInt32(*index);
    answer.addFloat32(effect->getIndexedParameter(*index));
    answer.addString(effect->getIndexedParameterText(*index));
    reply(answer);
}

void CodecOSCReceiver::updateNumberedParameter(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "f"))
        return;

    // The parameter index comes from the number the address itself ends with; the only argument is
    // the value.
    const auto number = OscArguments::trailingNumber(message.getAddressPattern().toString());
    const auto index = OscArguments::toIndex(number, parameterCount());
    const auto value = OscArguments::toValue(message[0].getFloat32());
    if (index && value)
        effect->setParameterNotifyingHost(*index, *value);
}

void CodecOSCReceiver::getParameterValue(const juce::OSCMessage& message)
{
    // This request and the two after it carry only the index. Their answers go to the target
    // stored by an earlier request and hold only the value, the text or the name, with no index.
    if (! OscArguments::hasTypes(message, "f"))
        return;
    if (const auto index = OscArguments::toIndex(message[0].getFloat32(), parameterCount()))
    {
        auto answer = makeMessage("/ZarqTools/sendParameterValue");
        answer.addFloat32(effect->getIndexedParameter(*index));
        reply(answer);
    }
}

void CodecOSCReceiver::getParameterText(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "f"))
        return;
    if (const auto index = OscArguments::toIndex(message[0].getFloat32(), parameterCount()))
    {
        auto answer = makeMessage("/ZarqTools/sendParameterText");
        answer.addString(effect->getIndexedParameterText(*index));
        reply(answer);
    }
}

void CodecOSCReceiver::getParameterName(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "f"))
        return;
    if (const auto index = OscArguments::toIndex(message[0].getFloat32(), parameterCount()))
    {
        auto answer = makeMessage("/ZarqTools/sendParameterName");
        answer.addString(effect->getIndexedParameterName(*index));
        reply(answer);
    }
}

void CodecOSCReceiver::isSameUUID(const juce::OSCMessage& message)
{
    if (! OscArguments::hasTypes(message, "sfs") || ! storeReplyTarget(message))
        return;
    // Compared without regard to case. The reply goes only on a match; a different identifier gets
    // no answer at all.
    if (message[2].getString().equalsIgnoreCase(uuid))
        reply(makeMessage("/ZarqTools/sameUUID"));
}

void CodecOSCReceiver::sameUUID(const juce::OSCMessage& message)
{
    // Takes no arguments; this is the address isSameUUID sends on a match, so an endpoint
    // receiving that reply draws a fresh identifier.
    if (OscArguments::hasTypes(message, ""))
        newIdentifier();
}

void CodecOSCReceiver::identify(const juce::OSCMessage& message)
{
    // Takes no arguments; it only switches the effect's OSC highlight on, and nothing here
    // switches it off.
    if (OscArguments::hasTypes(message, ""))
        effect->setHighlightOSC(true);
}
