#include "CodecOSC.h"

namespace
{
/** The machine's IPv4 addresses, loopback last: a remote controller on another machine needs
    one of the others, and getLocalIP takes the first usable entry. */
juce::StringArray findLocalAddresses()
{
    juce::StringArray others, loopback;
    for (const auto& address : juce::IPAddress::getAllAddresses(false))
    {
        const auto text = address.toString();
        (text.startsWith("127.") ? loopback : others).addIfNotAlreadyThere(text);
    }
    others.addArray(loopback);
    return others;
}

bool isPortNumber(int port) noexcept
{
    return port >= 0 && port <= 65535;
}
} // namespace

CodecOSC::CodecOSC()
{
    newIdentifier();
    localAddresses = findLocalAddresses();
    receiver.addListener(this);
}

CodecOSC::~CodecOSC()
{
    stopListening();
    receiver.removeListener(this);
    socket.reset();
}

void CodecOSC::newIdentifier()
{
    uuid = juce::Uuid().toString();
}

void CodecOSC::stopListening()
{
    // The receiving thread must be gone before the socket it reads is replaced or destroyed.
    receiver.disconnect();
}

bool CodecOSC::tryBind(int port)
{
    if (! isPortNumber(port))
        return false;

    auto candidate = std::make_unique<juce::DatagramSocket>(false);
    candidate->setEnablePortReuse(false);
    if (! candidate->bindToPort(port))
        return false;
    if (! receiver.connectToSocket(*candidate))
        return false;

    socket = std::move(candidate);
    // Port 0 asks the system for a port: report the one really bound.
    localPort = socket->getBoundPort();
    return true;
}

bool CodecOSC::setLocalPort(int port)
{
    if (! oscOn)
        return false;

    stopListening();
    socket.reset();

    if (tryBind(port))
        return true;

    for (int p = basePort; p < basePort + portSearchCount; ++p)
        if (tryBind(p))
            return true;

    return false;
}

void CodecOSC::setOSCOn(bool on)
{
    oscOn = on;
    if (on)
        setLocalPort(localPort);
}

juce::String CodecOSC::getLocalIP()
{
    if (localIP.isNotEmpty())
        return localIP;

    for (const auto& address : localAddresses)
    {
        if (! address.startsWith("169.254") && ! address.startsWith("224.0.0"))
        {
            localIP = address;
            return localIP;
        }
    }
    return {};
}

bool CodecOSC::connectSender()
{
    if (replyHost.isEmpty() || replyPort < 1 || replyPort > 65535)
        return false;
    return sender.connect(replyHost, replyPort);
}
