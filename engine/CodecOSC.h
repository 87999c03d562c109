#pragma once

#include <juce_osc/juce_osc.h>

#include <memory>

/**
    The UDP side of an effect's OSC endpoint: the listening socket and its port, the reply target,
    the instance identifier and the local address reported in replies.

    Starts switched on but listening nowhere: nothing is received until a port is applied with
    setLocalPort (the OSC settings panel does that). Received messages are delivered on the
    message thread; every operation here belongs to the message thread too, so no field needs a
    lock. None of these settings is saved.
*/
class CodecOSC : private juce::OSCReceiver::Listener<juce::OSCReceiver::MessageLoopCallback>
{
public:
    /** First port of the fallback search; the search covers basePort .. basePort + 999. */
    static constexpr int defaultBasePort = 1123;
    static constexpr int portSearchCount = 1000;

    CodecOSC();
    ~CodecOSC() override;

    /** Listens on `port` (0: a port the system chooses), or else on the first port of
        1123..2122 that can be bound. The previous socket is closed first, so rebinding the port
        already held works. Returns false, listening nowhere, when switched off (nothing
        changes then) or when no port could be bound (getLocalPort keeps its value). */
    bool setLocalPort(int port);

    /** The port last bound successfully, as really bound; 0 before any. */
    int getLocalPort() const noexcept { return localPort; }

    /** True while a socket is bound and read. */
    bool isListening() const noexcept { return socket != nullptr; }

    /** Stores the switch; switching on rebinds the stored local port. Switching off closes
        nothing: requests are simply ignored. */
    void setOSCOn(bool on);
    bool isOSCOn() const noexcept { return oscOn; }

    /** The local address text reported in replies: the stored one, or else the first local
        address that is neither link-local ("169.254") nor multicast ("224.0.0"), which is then
        stored. "" when there is none. */
    juce::String getLocalIP();
    /** Sets the reported local address (the settings panel's choice). */
    void setLocalIP(const juce::String& address) { localIP = address; }

    /** The machine's IPv4 addresses as dotted texts: other addresses first, loopback last. */
    const juce::StringArray& getLocalAddresses() const noexcept { return localAddresses; }
    void setLocalAddresses(const juce::StringArray& addresses) { localAddresses = addresses; }

    /** Where replies and announcements go. Requests that carry a host and a port replace it. */
    const juce::String& getReplyHost() const noexcept { return replyHost; }
    void setReplyHost(const juce::String& host) { replyHost = host; }
    int getReplyPort() const noexcept { return replyPort; }
    void setReplyPort(int port) { replyPort = port; }

    /** This instance's identifier: 32 hexadecimal digits, random per instance, not saved. */
    const juce::String& getIdentifier() const noexcept { return uuid; }

protected:
    void oscMessageReceived(const juce::OSCMessage&) override {}
    void oscBundleReceived(const juce::OSCBundle&) override {}

    /** Draws a new random identifier into `uuid`. */
    void newIdentifier();

    /** Connects `sender` to the reply target; false (nothing to send to) when the target has no
        host or no valid port, or when the sending socket cannot be opened. */
    bool connectSender();

    /** Stops the receiving thread; nothing is received until the next setLocalPort. */
    void stopListening();

    /** Sends every reply, from a socket of its own (not the listening one). */
    juce::OSCSender sender;
    bool oscOn = true;
    std::unique_ptr<juce::DatagramSocket> socket;
    int localPort = 0;
    int replyPort = 0;
    int basePort = defaultBasePort;
    juce::String localIP;
    juce::String replyHost;
    juce::String uuid;
    juce::StringArray localAddresses;

private:
    /** Binds a fresh socket (port reuse off) to `port` and hands it to the receiver. */
    bool tryBind(int port);

    /** Owns the thread that reads `socket`; a member rather than a base so that its
        addListener/removeListener never clash with the processor's in an effect. */
    juce::OSCReceiver receiver { "OSC endpoint" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CodecOSC)
};
