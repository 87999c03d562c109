// The OSC endpoint spoken to over UDP on the loopback address with JUCE's own OSC classes.

#include "MessageLoop.h"
#include "OscArguments.h"
#include "OscTestEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <stdexcept>

using zarqtest::OscTestEffect;
using Element = juce::OSCBundle::Element;

namespace
{
// Every bounded wait in this file uses the shared default timeout of the test helpers, so a
// missing reply fails the test instead of hanging it.
constexpr int replyTimeoutMs = zarqtest::defaultTimeoutMs;
// NaN and infinity serve only to build malformed requests, since the endpoint must reject
// non-finite indices, ports and values.
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

/** A remote controller on 127.0.0.1: sends requests and raw datagrams from one socket, so they
    arrive in the order sent, and collects whatever reaches its own listening socket. */
class Remote : private juce::OSCReceiver::Listener<juce::OSCReceiver::RealtimeCallback>
{
public:
    // Both sockets are bound to port 0 so the system picks free loopback ports; the constructor
    // throws if either bind fails, and no Remote exists without both ports.
    Remote()
    {
        // With port reuse off, no other socket can share the listening port, so only the
        // endpoint's replies reach this inbox.
        inSocket.setEnablePortReuse(false);
        if (! inSocket.bindToPort(0, "127.0.0.1") || ! outSocket.bindToPort(0, "127.0.0.1"))
            throw std::runtime_error("no loopback socket");
        // The listener is registered before the receiver is connected, so it is in place before
        // any datagram can be read.
        receiver.addListener(this);
        receiver.connectToSocket(inSocket);
    }

    // Disconnecting stops the receiving thread in the destructor body, before members such as the
    // mutex and inbox are destroyed, so no callback can touch them afterwards.
    ~Remote() override
    {
        receiver.disconnect();
        receiver.removeListener(this);
    }

    // The port replies must be sent to, which tests pass to the endpoint as the reply target.
    int port() const { return inSocket.getBoundPort(); }

    /** Sends everything that follows to the endpoint listening on `endpointPort`. */
    void target(int endpointPort)
    {
        // Kept for sendRaw, which writes through the socket directly and does not go through the
        // OSC sender.
        targetPort = endpointPort;
        // The sender writes through outSocket, which sendRaw uses as well.
        sender.connectToSocket(outSocket, "127.0.0.1", endpointPort);
    }

    void send(const juce::OSCMessage& m) { sender.send(m); }
    void send(const juce::OSCBundle& b) { sender.send(b); }
    // The bytes go out unchanged, with no OSC encoding, so malformed datagrams can be sent.
    void sendRaw(const std::string& bytes) { outSocket.write("127.0.0.1", targetPort, bytes.data(), (int) bytes.size()); }

    /** Waits (bounded) until `count` elements have arrived; returns all of them, oldest first. */
    std::vector<Element> waitFor(size_t count)
    {
        // The result of the wait is ignored: on timeout whatever has arrived is returned, possibly
        // fewer than `count`, so callers check the size.
        zarqtest::runMessageLoopUntil([&] { return size() >= count; }, replyTimeoutMs);
        // take empties the inbox, so the next wait counts only elements that arrive later.
        return take();
    }

    /** Waits (bounded) until the newest element arrived is a message to `address` whose first
        argument is the string `first`. */
    bool waitForLast(const juce::String& address, const juce::String& first)
    {
        // Returns false on timeout.
        return zarqtest::runMessageLoopUntil(
            [&] {
                // The inbox is filled on the receiver's thread, so the predicate must lock before
                // looking at it.
                std::lock_guard<std::mutex> lock(mutex);
                // Only the newest element counts: a matching message followed by any other element
                // does not satisfy the wait.
                if (inbox.empty() || ! inbox.back().isMessage())
                    return false;
                const auto& m = inbox.back().getMessage();
                return m.getAddressPattern().toString() == address && m.size() > 0 && m[0].isString()
                       && m[0].getString() == first;
            },
            replyTimeoutMs);
    }

    std::vector<Element> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // After a move the vector is valid but its contents are unspecified; the clear below makes
        // it empty for certain.
        auto all = std::move(inbox);
        inbox.clear();
        return all;
    }

    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return inbox.size();
    }

private:
    // With RealtimeCallback these run on the receiver's own thread, not the message thread, which
    // is why store locks.
    void oscMessageReceived(const juce::OSCMessage& m) override { store(Element(m)); }
    void oscBundleReceived(const juce::OSCBundle& b) override { store(Element(b)); }

    void store(Element e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        inbox.push_back(std::move(e));
    }

    juce::DatagramSocket inSocket { false };
    juce::DatagramSocket outSocket { false };
    juce::OSCReceiver receiver;
    juce::OSCSender sender;
    int targetPort = 0;
    std::mutex mutex;
    std::vector<Element> inbox;
};

// A bundle reports the fixed text "#bundle", so tests can compare the address of either kind of
// element as a string.
juce::String addressOf(const Element& e)
{
    return e.isMessage() ? e.getMessage().getAddressPattern().toString() : juce::String("#bundle");
}

/** The types of a message's arguments as a type-tag text, e.g. "sfssf". */
std::string typesOf(const juce::OSCMessage& m)
{
    std::string types;
    // Each argument contributes its one-character type tag, for example 'f' for float32, 's' for
    // string and 'i' for int32.
    for (const auto& a : m)
        types += a.getType();
    return types;
}

//==================================================================================================
// Raw packet building, for datagrams no OSC library would produce.

std::string padded(std::string s)
{
    // OSC strings end with at least one NUL and are padded to a multiple of 4 bytes: "/Za" becomes
    // 4 bytes, ",ff" 4, "#bundle" 8 and "/ZarqTools/updateParameterValue" (31 characters) 32.
    s.push_back('\0');
    while (s.size() % 4 != 0)
        s.push_back('\0');
    return s;
}

std::string bigEndian(uint32_t v)
{
    // Most significant byte first, the byte order OSC uses for 32-bit integers.
    return { (char) (v >> 24), (char) (v >> 16), (char) (v >> 8), (char) v };
}

std::string bigEndian(float f)
{
    uint32_t v;
    // memcpy copies the float's bit pattern into an integer without breaking aliasing rules; the
    // bits are then sent big-endian, as OSC encodes float32.
    std::memcpy(&v, &f, 4);
    return bigEndian(v);
}

/** A well-formed "/ZarqTools/updateParameterValue" ,ff 0 0.5 datagram. */
std::string validUpdate()
{
    // 32 bytes of address, 4 of type tags and two 4-byte floats: 44 bytes, asking to set parameter
    // 0 to 0.5.
    return padded("/ZarqTools/updateParameterValue") + padded(",ff") + bigEndian(0.0f) + bigEndian(0.5f);
}

std::string bundleWith(uint32_t elementSize, const std::string& content)
{
    // The element size is written separately from `content`, so a test can make it disagree with
    // the bytes that follow; the time tag words 0 and 1 form the OSC value meaning "immediately".
    return padded("#bundle") + bigEndian(0u) + bigEndian(1u) + bigEndian(elementSize) + content;
}

/** Bytes received but not yet read on the UDP sockets bound to `port`, from the kernel's socket
    table (/proc/net/udp: local address as hex "ADDR:PORT", then "tx_queue:rx_queue"); -1 if the
    table cannot be read. */
int unreadDatagramBytes(int port)
{
    // The table exists only on Linux; elsewhere the function returns -1.
    std::ifstream table("/proc/net/udp");
    if (! table)
        return -1;
    std::string line;
    // The first line holds the column names, not a socket.
    std::getline(table, line); // header
    int unread = 0;
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        // Columns in order: slot number, local address, remote address, state, then
        // "tx_queue:rx_queue".
        fields >> slot >> local >> remote >> state >> queues;
        const auto colon = local.find(':');
        const auto queueColon = queues.find(':');
        if (colon == std::string::npos || queueColon == std::string::npos)
            continue;
        // The port is the hex text after the colon, for example "0100007F:0463" gives 0x463 =
        // 1123; for each socket on that port the receive queue (after the second colon) is added.
        if (std::stoi(local.substr(colon + 1), nullptr, 16) == port)
            unread += std::stoi(queues.substr(queueColon + 1), nullptr, 16);
    }
    return unread;
}
} // namespace

//==================================================================================================

TEST(OscEndpointStartTest, StartsSwitchedOnWithARandomIdentifierAndListensOnlyOnceAPortIsApplied)
{
    // Two instances, so the test can check that their identifiers differ.
    OscTestEffect a, b;

    EXPECT_TRUE(a.isOSCOn());
    EXPECT_FALSE(a.isListening());
    EXPECT_EQ(a.getLocalPort(), 0);
    // 32 characters, all lowercase hex digits.
    EXPECT_EQ(a.getIdentifier().length(), 32);
    EXPECT_TRUE(a.getIdentifier().containsOnly("0123456789abcdef"));
    EXPECT_NE(a.getIdentifier(), b.getIdentifier());

    // Port 0 lets the system choose; the endpoint reports the port it really got.
    ASSERT_TRUE(a.setLocalPort(0));
    // Listening starts only now, once a port has been applied, not at construction.
    EXPECT_TRUE(a.isListening());
    EXPECT_GT(a.getLocalPort(), 0);
}

TEST(OscEndpointStartTest, LocalAddressIsTheFirstThatIsNeitherLinkLocalNorMulticast)
{
    OscTestEffect effect;

    effect.setLocalAddresses({ "169.254.3.4", "224.0.0.251", "192.0.2.7", "198.51.100.1" });
    EXPECT_EQ(effect.getLocalIP(), "192.0.2.7");
    effect.setLocalAddresses({ "198.51.100.1" });
    EXPECT_EQ(effect.getLocalIP(), "192.0.2.7") << "the choice is kept once made";

    OscTestEffect other;
    other.setLocalAddresses({ "169.254.3.4", "224.0.0.1" });
    // With only link-local and multicast addresses, nothing is chosen and the local IP stays
    // empty; an empty list leaves it empty as well.
    EXPECT_EQ(other.getLocalIP(), "");
    other.setLocalAddresses({});
    EXPECT_EQ(other.getLocalIP(), "");

    OscTestEffect machine;
    // These are the real machine's addresses; a round trip through IPAddress yields the same text
    // only for plain dotted IPv4 forms.
    for (const auto& address : machine.getLocalAddresses())
        EXPECT_EQ(juce::IPAddress(address).toString(), address) << "dotted IPv4 texts only";
}

TEST(OscEndpointStartTest, ATakenPortMakesItListenOnTheFirstFreePortFrom1123)
{
    const OscPortRangeLock exclusive;
    // Hold a port, and 1123 too unless something else on the machine already does.
    juce::DatagramSocket taken(false), base(false);
    taken.setEnablePortReuse(false);
    base.setEnablePortReuse(false);
    ASSERT_TRUE(taken.bindToPort(0));
    // The result is ignored on purpose: if something else already holds 1123, the port is taken
    // either way.
    base.bindToPort(OscTestEffect::defaultBasePort);

    // Computed now: whatever else on the machine holds ports of the range is skipped by both.
    const int expected = OscPortRangeLock::firstFreePort();
    ASSERT_NE(expected, 0) << "every port of the search range is taken";
    // Greater than 1123, because 1123 is held by `base` or by something else.
    EXPECT_GT(expected, OscTestEffect::defaultBasePort);

    OscTestEffect effect;
    // setLocalPort succeeds even though the requested port is taken; the endpoint falls back to
    // searching upward from 1123.
    ASSERT_TRUE(effect.setLocalPort(taken.getBoundPort()));
    EXPECT_EQ(effect.getLocalPort(), expected);

    // Every reply reports the port the endpoint really listens on.
    Remote remote;
    remote.target(effect.getLocalPort());
    // isAlive carries the reply host as a string and the reply port as a float.
    remote.send(juce::OSCMessage("/ZarqTools/isAlive", juce::String("127.0.0.1"), (float) remote.port()));
    const auto replies = remote.waitFor(1);
    ASSERT_EQ(replies.size(), 1u);
    // The second argument of the alive reply is the port the endpoint is actually bound to, not
    // the port that was requested.
    EXPECT_FLOAT_EQ(replies[0].getMessage()[1].getFloat32(), (float) expected);
}

//==================================================================================================

class OscEndpointTest : public ::testing::Test
{
protected:
    // Each test starts with the endpoint on a system-chosen port, `remote` aimed at it, and
    // `remote` stored as the reply target.
    void SetUp() override
    {
        ASSERT_TRUE(effect.setLocalPort(0));
        effect.setLocalIP("127.0.0.1");
        remote.target(effect.getLocalPort());
        useTarget(remote);
    }

    // Sets the stored reply target directly, with no request involved; also used to restore the
    // target after a case may have changed it.
    void useTarget(Remote& r)
    {
        effect.setReplyHost("127.0.0.1");
        effect.setReplyPort(r.port());
    }

    static juce::OSCMessage withTarget(const char* address, const Remote& r)
    {
        // Host as a string and port as a float, the argument form the endpoint accepts; an int32
        // port is rejected in the malformed-request test.
        return juce::OSCMessage(address, juce::String("127.0.0.1"), (float) r.port());
    }

    /** Sends a request that the stored target answers and returns what reached `r` before
        that answer: the endpoint handles requests in order and answers each at once, so
        everything caused by earlier requests has arrived by then. */
    std::vector<Element> settle(Remote& r)
    {
        // The settling request always comes from `remote` but is answered to the stored target,
        // which must therefore be `r` for the wait to succeed.
        remote.send(juce::OSCMessage("/ZarqTools/getParameterName", 50.0f));
        EXPECT_TRUE(r.waitForLast("/ZarqTools/sendParameterName", "Param 50")) << "the settling request was not answered";
        auto all = r.take();
        // Drops the settling answer, which waitForLast made the newest element; if the wait timed
        // out, the failure has already been reported.
        if (! all.empty())
            all.pop_back();
        return all;
    }

    // The usual case, where the stored target is `remote` itself.
    std::vector<Element> settle() { return settle(remote); }

    OscTestEffect effect;
    Remote remote;
};

//==================================================================================================

TEST_F(OscEndpointTest, IsAliveStoresTheTargetAndRepliesWithBoundPortIdentityNameAndParameterCount)
{
    Remote other;
    // The reply target is given as "localhost" and stored as that text, and the reply goes to
    // `other`, not to the sender.
    remote.send(juce::OSCMessage("/ZarqTools/isAlive", juce::String("localhost"), (float) other.port()));

    const auto replies = other.waitFor(1);
    ASSERT_EQ(replies.size(), 1u);
    const auto& m = replies[0].getMessage();
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/alive");
    // Local IP, bound port, identifier, instance name and parameter count.
    ASSERT_EQ(typesOf(m), "sfssf");
    EXPECT_EQ(m[0].getString(), "127.0.0.1");
    EXPECT_FLOAT_EQ(m[1].getFloat32(), (float) effect.getLocalPort());
    EXPECT_EQ(m[2].getString(), effect.getIdentifier());
    EXPECT_EQ(m[3].getString(), "Zarq OSC Test");
    // 51 parameters, indices 0 to 50; index 51 is rejected as past the end elsewhere in these
    // tests.
    EXPECT_FLOAT_EQ(m[4].getFloat32(), 51.0f);

    EXPECT_EQ(effect.getReplyHost(), "localhost");
    EXPECT_EQ(effect.getReplyPort(), other.port());
}

TEST_F(OscEndpointTest, PluginInfosReportFormatHostAndTrackName)
{
    juce::AudioProcessor::TrackProperties track;
    track.name = "Drums";
    // The track name must be set before the request, since the reply's last argument reports it.
    effect.updateTrackProperties(track);

    remote.send(withTarget("/ZarqTools/getPluginInfos", remote));
    const auto replies = remote.waitFor(1);
    ASSERT_EQ(replies.size(), 1u);
    const auto& m = replies[0].getMessage();
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/sendPluginInfos");
    ASSERT_EQ(typesOf(m), "sfssss");
    EXPECT_EQ(m[0].getString(), "127.0.0.1");
    EXPECT_FLOAT_EQ(m[1].getFloat32(), (float) effect.getLocalPort());
    EXPECT_EQ(m[2].getString(), effect.getIdentifier());
    EXPECT_EQ(m[3].getString(), effect.getPluginType());
    EXPECT_EQ(m[4].getString(), effect.getHostName());
    EXPECT_EQ(m[5].getString(), "Drums");
}

TEST_F(OscEndpointTest, AWildcardPatternIsHandledByTheFirstRequestItMatches)
{
    // "/ZarqTools/get*" matches getPluginInfos, getAllParameters and more: only the first answers.
    remote.send(withTarget("/ZarqTools/get*", remote));
    // getAllParameters would answer with bundles, so a single element before the settling answer
    // shows that only the first matching handler ran.
    const auto replies = settle();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/sendPluginInfos");
}

TEST_F(OscEndpointTest, ParameterListingComesInBundlesOfAtMost40HeadedByTheHeader)
{
    // Values away from their defaults, so the test can check each reported value against its own
    // index.
    effect.values[3] = 0.75f;
    effect.values[44] = 1.0f;

    remote.send(withTarget("/ZarqTools/getAllParameters", remote));
    const auto bundles = remote.waitFor(2);
    ASSERT_EQ(bundles.size(), 2u);

    // 51 parameters split into 40 and 11, each bundle headed by one header message: 41 and 12
    // elements.
    const size_t sizes[] = { 41, 12 }; // header + 40, header + 11
    // `index` runs across both bundles, so the second bundle's first parameter is 40.
    int index = 0;
    for (size_t b = 0; b < 2; ++b)
    {
        ASSERT_TRUE(bundles[b].isBundle());
        const auto& bundle = bundles[b].getBundle();
        ASSERT_EQ((size_t) bundle.size(), sizes[b]);
        // Listing bundles carry the immediate time tag.
        EXPECT_TRUE(bundle.getTimeTag().isImmediately());

        const auto& header = bundle[0].getMessage();
        EXPECT_EQ(header.getAddressPattern().toString(), "/ZarqTools/sendAllParametersHeader");
        ASSERT_EQ(typesOf(header), "sf");
        EXPECT_EQ(header[0].getString(), "127.0.0.1");
        EXPECT_FLOAT_EQ(header[1].getFloat32(), (float) effect.getLocalPort());

        for (int e = 1; e < bundle.size(); ++e, ++index)
        {
            SCOPED_TRACE("parameter " + std::to_string(index));
            const auto& m = bundle[e].getMessage();
            EXPECT_EQ(m.getAddressPattern().toString(), "/ZarqTools/sendParameters");
            ASSERT_EQ(typesOf(m), "fsiffsf");
            EXPECT_FLOAT_EQ(m[0].getFloat32(), (float) index);
            EXPECT_EQ(m[1].getString(), OscTestEffect::nameOf(index));
            EXPECT_EQ(m[2].getInt32(), OscTestEffect::discrete(index) ? 1 : 0);
            EXPECT_FLOAT_EQ(m[3].getFloat32(), (float) OscTestEffect::numSteps(index));
            EXPECT_FLOAT_EQ(m[4].getFloat32(), effect.values[(size_t) index]);
            EXPECT_EQ(m[5].getString(), OscTestEffect::textOf(effect.values[(size_t) index]));
            // Meta and agitation parameters are hidden from remote control.
            EXPECT_FLOAT_EQ(m[6].getFloat32(), index < OscTestEffect::numHidden ? 0.0f : 1.0f);
        }
    }
    // Every parameter appears exactly once, in index order, across the two bundles.
    EXPECT_EQ(index, OscTestEffect::numParams);
}

TEST_F(OscEndpointTest, ValueListingCarriesIndexAndValueInTheSameBundles)
{
    // Index 40 is the first parameter of the second bundle, at element 1.
    effect.values[40] = 0.125f;

    remote.send(withTarget("/ZarqTools/getAllParametersValues", remote));
    const auto bundles = remote.waitFor(2);
    ASSERT_EQ(bundles.size(), 2u);
    ASSERT_TRUE(bundles[0].isBundle() && bundles[1].isBundle());
    ASSERT_EQ(bundles[0].getBundle().size(), 41);
    ASSERT_EQ(bundles[1].getBundle().size(), 12);

    const auto& second = bundles[1].getBundle();
    EXPECT_EQ(second[0].getMessage().getAddressPattern().toString(), "/ZarqTools/sendAllParametersHeader");
    for (int e = 1; e < second.size(); ++e)
    {
        const auto& m = second[e].getMessage();
        // Element 1 holds index 40 and element 11 holds index 50.
        const int index = 39 + e;
        EXPECT_EQ(m.getAddressPattern().toString(), "/ZarqTools/sendParameterValue");
        ASSERT_EQ(typesOf(m), "ff");
        EXPECT_FLOAT_EQ(m[0].getFloat32(), (float) index);
        EXPECT_FLOAT_EQ(m[1].getFloat32(), effect.values[(size_t) index]);
    }
}

TEST_F(OscEndpointTest, UpdatesSetTheParameterClampedAndTellTheHost)
{
    // Records each notification sent to the host, so the test can check for exactly one per
    // update, carrying the clamped value.
    struct HostListener : juce::AudioProcessorParameter::Listener
    {
        std::vector<std::pair<int, float>> changes;
        void parameterValueChanged(int index, float value) override { changes.emplace_back(index, value); }
        void parameterGestureChanged(int, bool) override {}
    } host;
    for (auto* p : effect.getParameters())
        p->addListener(&host);

    struct Case
    {
        juce::OSCMessage request;
        int index;
        float expected;
    };
    // Cases cover a fractional index truncated (20.9 to 20), a value above 1 clamped (1.5 to 1),
    // the numbered form with leading zeros (007 to 7), a negative value clamped to 0, and a
    // numbered address with no digits, which means parameter 0.
    const Case cases[] = {
        { juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, 0.25f), 12, 0.25f },
        { juce::OSCMessage("/ZarqTools/updateParameterValue", 20.9f, 0.75f), 20, 0.75f }, // index truncated
        { juce::OSCMessage("/ZarqTools/updateParameterValue", 50.0f, 1.5f), 50, 1.0f },
        { juce::OSCMessage("/ZarqTools/updateParameter12", 0.5f), 12, 0.5f },
        { juce::OSCMessage("/ZarqTools/updateParameter007", -0.5f), 7, 0.0f },
        { juce::OSCMessage("/ZarqTools/updateParameter", 0.3f), 0, 0.3f }, // no digits: parameter 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.request.getAddressPattern().toString().toStdString());
        // Cleared for each case, so the count below belongs to this request alone.
        host.changes.clear();
        remote.send(c.request);
        // Updates get no reply; settling also ensures the update has been handled before the value
        // is checked.
        EXPECT_TRUE(settle().empty());
        EXPECT_FLOAT_EQ(effect.values[(size_t) c.index], c.expected);
        ASSERT_EQ(host.changes.size(), 1u);
        EXPECT_EQ(host.changes[0].first, c.index);
        EXPECT_FLOAT_EQ(host.changes[0].second, c.expected);
    }

    // Removed before `host`, a local, goes out of scope, because the parameters belong to the
    // fixture's effect and outlive this body.
    for (auto* p : effect.getParameters())
        p->removeListener(&host);
}

TEST_F(OscEndpointTest, GetParameterValuesRepliesToTheTargetItCarriesAndKeepsIt)
{
    Remote other;
    effect.values[9] = 0.375f;

    // The index is an int32 here, unlike the float index of other requests; a float index is
    // rejected in the malformed-request test.
    remote.send(juce::OSCMessage("/ZarqTools/getParameterValues", juce::String("127.0.0.1"), (float) other.port(),
                                 (juce::int32) 9));
    // The settling request goes to the stored target too: the new one.
    const auto replies = settle(other);
    ASSERT_EQ(replies.size(), 1u);
    const auto& m = replies[0].getMessage();
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/sendParameterValues");
    // Local IP, bound port, index, value and value text.
    ASSERT_EQ(typesOf(m), "sfifs");
    EXPECT_EQ(m[0].getString(), "127.0.0.1");
    EXPECT_FLOAT_EQ(m[1].getFloat32(), (float) effect.getLocalPort());
    EXPECT_EQ(m[2].getInt32(), 9);
    EXPECT_FLOAT_EQ(m[3].getFloat32(), 0.375f);
    EXPECT_EQ(m[4].getString(), "0.375 u");
    // Nothing reached the previous target.
    EXPECT_TRUE(remote.take().empty());
}

TEST_F(OscEndpointTest, SingleQueriesAnswerTheStoredTargetWithOneArgument)
{
    effect.values[9] = 0.625f;

    // Sent from one socket in this order, so the replies are expected in the same order.
    remote.send(juce::OSCMessage("/ZarqTools/getParameterValue", 9.0f));
    remote.send(juce::OSCMessage("/ZarqTools/getParameterText", 9.0f));
    remote.send(juce::OSCMessage("/ZarqTools/getParameterName", 9.0f));
    const auto replies = settle();
    ASSERT_EQ(replies.size(), 3u);

    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/sendParameterValue");
    ASSERT_EQ(typesOf(replies[0].getMessage()), "f");
    EXPECT_FLOAT_EQ(replies[0].getMessage()[0].getFloat32(), 0.625f);

    EXPECT_EQ(addressOf(replies[1]), "/ZarqTools/sendParameterText");
    ASSERT_EQ(typesOf(replies[1].getMessage()), "s");
    EXPECT_EQ(replies[1].getMessage()[0].getString(), "0.625 u");

    EXPECT_EQ(addressOf(replies[2]), "/ZarqTools/sendParameterName");
    ASSERT_EQ(typesOf(replies[2].getMessage()), "s");
    EXPECT_EQ(replies[2].getMessage()[0].getString(), "Param 9");
}

TEST_F(OscEndpointTest, IsSameUUIDAnswersOnlyTheInstancesOwnIdentifierInAnyCase)
{
    // The identifier is sent in uppercase, so a match shows that case is ignored.
    remote.send(juce::OSCMessage("/ZarqTools/isSameUUID", juce::String("127.0.0.1"), (float) remote.port(),
                                 effect.getIdentifier().toUpperCase()));
    auto replies = settle();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/sameUUID");
    // The sameUUID answer carries no arguments.
    EXPECT_EQ(replies[0].getMessage().size(), 0);

    // Another identifier: no answer, but the target it carried is stored.
    Remote other;
    remote.send(juce::OSCMessage("/ZarqTools/isSameUUID", juce::String("127.0.0.1"), (float) other.port(),
                                 juce::String("0123456789abcdef0123456789abcdef")));
    // No reply, yet the stored target changes, as the reply-port check below shows.
    EXPECT_TRUE(settle(other).empty());
    EXPECT_EQ(effect.getReplyPort(), other.port());
}

TEST_F(OscEndpointTest, SameUUIDDrawsANewIdentifierThatTheNextAliveCarries)
{
    const auto before = effect.getIdentifier();
    // The sameUUID request makes the instance draw a new identifier, and the isAlive sent after it
    // reports the new one.
    remote.send(juce::OSCMessage("/ZarqTools/sameUUID"));
    remote.send(withTarget("/ZarqTools/isAlive", remote));

    const auto replies = settle();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_NE(effect.getIdentifier(), before);
    EXPECT_EQ(effect.getIdentifier().length(), 32);
    EXPECT_EQ(replies[0].getMessage()[2].getString(), effect.getIdentifier());
}

TEST_F(OscEndpointTest, IdentifyLightsTheOscHighlightWithoutReply)
{
    // The highlight must start off for the check below to mean anything.
    ASSERT_FALSE(effect.isHighlightOSC());
    remote.send(juce::OSCMessage("/ZarqTools/identify"));
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(effect.isHighlightOSC());
}

TEST_F(OscEndpointTest, SendAliveAnnouncesTheInstanceOnlyWhileSwitchedOn)
{
    // Sent to the stored target without any request; it carries four arguments, without the
    // parameter count that the isAlive reply adds.
    effect.sendAlive();
    auto replies = settle();
    ASSERT_EQ(replies.size(), 1u);
    const auto& m = replies[0].getMessage();
    EXPECT_EQ(addressOf(replies[0]), "/ZarqTools/alive");
    ASSERT_EQ(typesOf(m), "sfss");
    EXPECT_EQ(m[0].getString(), "127.0.0.1");
    EXPECT_FLOAT_EQ(m[1].getFloat32(), (float) effect.getLocalPort());
    EXPECT_EQ(m[2].getString(), effect.getIdentifier());
    EXPECT_EQ(m[3].getString(), "Zarq OSC Test");

    // While switched off, sendAlive sends nothing; switching back on lets the settling request be
    // answered.
    effect.setOSCOn(false);
    effect.sendAlive();
    effect.setOSCOn(true);
    EXPECT_TRUE(settle().empty());
}

TEST_F(OscEndpointTest, SwitchedOffItIgnoresRequestsAndSwitchingOnRebindsTheSamePort)
{
    // Captured so the test can compare the port and values after switching off and on.
    const int port = effect.getLocalPort();
    const auto before = effect.values;

    effect.setOSCOn(false);
    EXPECT_TRUE(effect.isListening()) << "switching off closes nothing";
    // Rebinding is refused while off, so the port stays the same.
    EXPECT_FALSE(effect.setLocalPort(0)) << "no rebinding while off";
    EXPECT_EQ(effect.getLocalPort(), port);

    // Delivered straight to the dispatcher: no reply can tell when a datagram was handled.
    effect.deliver(juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, 0.9f));
    effect.deliver(juce::OSCMessage("/ZarqTools/identify"));
    effect.deliver(withTarget("/ZarqTools/isAlive", remote));
    // None of the three requests had an effect; the missing isAlive reply is checked after
    // switching on.
    EXPECT_EQ(effect.values, before);
    EXPECT_FALSE(effect.isHighlightOSC());

    effect.setOSCOn(true);
    EXPECT_EQ(effect.getLocalPort(), port);
    // An empty result also shows that the isAlive delivered while off did not produce a late
    // reply.
    EXPECT_TRUE(settle().empty());

    remote.send(withTarget("/ZarqTools/isAlive", remote));
    // Once switched on, requests on the same socket are answered again.
    EXPECT_EQ(remote.waitFor(1).size(), 1u);
}

TEST_F(OscEndpointTest, MalformedRequestsChangeNothingAndGetNoReply)
{
    // Builds a request with no arguments at all.
    const auto u = [](const char* address) { return juce::OSCMessage(address); };
    const auto host = juce::String("127.0.0.1");
    const auto port = (float) remote.port();
    // One past the last valid index.
    const auto bad = OscTestEffect::numParams;

    std::vector<std::pair<const char*, juce::OSCMessage>> messages = {
        { "NaN value", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, notANumber) },
        { "infinite value", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, infinity) },
        { "NaN index", juce::OSCMessage("/ZarqTools/updateParameterValue", notANumber, 0.5f) },
        { "index past the end", juce::OSCMessage("/ZarqTools/updateParameterValue", (float) bad, 0.5f) },
        { "negative index", juce::OSCMessage("/ZarqTools/updateParameterValue", -1.0f, 0.5f) },
        { "huge index", juce::OSCMessage("/ZarqTools/updateParameterValue", 3.0e9f, 0.5f) },
        { "missing value", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f) },
        { "extra argument", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, 0.5f, 0.5f) },
        { "int32 value", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, (juce::int32) 1) },
        { "string value", juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, juce::String("0.5")) },
        { "numbered: past the end", juce::OSCMessage("/ZarqTools/updateParameter51", 0.5f) },
        { "numbered: negative", juce::OSCMessage("/ZarqTools/updateParameter-3", 0.5f) },
        { "numbered: overflowing", juce::OSCMessage("/ZarqTools/updateParameter99999999999999999999", 0.5f) },
        { "numbered: NaN", juce::OSCMessage("/ZarqTools/updateParameter5", notANumber) },
        { "numbered: no argument", u("/ZarqTools/updateParameter5") },
        { "numbered: string", juce::OSCMessage("/ZarqTools/updateParameter5", juce::String("x")) },
        { "numbered: blob", juce::OSCMessage("/ZarqTools/updateParameter5", juce::MemoryBlock(8, true)) },
        { "isAlive: NaN port", juce::OSCMessage("/ZarqTools/isAlive", host, notANumber) },
        { "isAlive: port above 65535", juce::OSCMessage("/ZarqTools/isAlive", host, 70000.0f) },
        { "isAlive: port 0", juce::OSCMessage("/ZarqTools/isAlive", host, 0.0f) },
        { "isAlive: int32 port", juce::OSCMessage("/ZarqTools/isAlive", host, (juce::int32) remote.port()) },
        { "isAlive: no port", juce::OSCMessage("/ZarqTools/isAlive", host) },
        { "isAlive: no arguments", u("/ZarqTools/isAlive") },
        { "getPluginInfos: float host", juce::OSCMessage("/ZarqTools/getPluginInfos", 1.0f, port) },
        { "getAllParameters: negative port", juce::OSCMessage("/ZarqTools/getAllParameters", host, -5.0f) },
        { "getAllParametersValues: no port", juce::OSCMessage("/ZarqTools/getAllParametersValues", host) },
        { "getParameterValues: index past the end",
          juce::OSCMessage("/ZarqTools/getParameterValues", host, port, (juce::int32) bad) },
        { "getParameterValues: negative index",
          juce::OSCMessage("/ZarqTools/getParameterValues", host, port, (juce::int32) -1) },
        { "getParameterValues: float index", juce::OSCMessage("/ZarqTools/getParameterValues", host, port, 3.0f) },
        { "getParameterValue: index past the end", juce::OSCMessage("/ZarqTools/getParameterValue", (float) bad) },
        { "getParameterValue: NaN index", juce::OSCMessage("/ZarqTools/getParameterValue", notANumber) },
        { "getParameterValue: string index", juce::OSCMessage("/ZarqTools/getParameterValue", juce::String("3")) },
        { "getParameterText: negative index", juce::OSCMessage("/ZarqTools/getParameterText", -2.0f) },
        { "getParameterText: no index", u("/ZarqTools/getParameterText") },
        { "getParameterName: huge index", juce::OSCMessage("/ZarqTools/getParameterName", 1.0e30f) },
        { "getParameterName: infinite index", juce::OSCMessage("/ZarqTools/getParameterName", -infinity) },
        { "isSameUUID: own identifier, bad port",
          juce::OSCMessage("/ZarqTools/isSameUUID", host, notANumber, effect.getIdentifier()) },
        { "isSameUUID: int32 identifier", juce::OSCMessage("/ZarqTools/isSameUUID", host, port, (juce::int32) 7) },
        { "sameUUID with an argument", juce::OSCMessage("/ZarqTools/sameUUID", 1.0f) },
        { "identify with an argument", juce::OSCMessage("/ZarqTools/identify", juce::String("x")) },
        { "outside the protocol", juce::OSCMessage("/ZarqTools/setEverything", 1.0f) },
        { "another root", juce::OSCMessage("/Other/updateParameterValue", 12.0f, 0.5f) },
    };

    // These requests would be valid as bare messages, and they must still be ignored when wrapped
    // in a bundle.
    juce::OSCBundle wrapped;
    wrapped.addElement(juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, 0.9f));
    wrapped.addElement(juce::OSCMessage("/ZarqTools/identify"));
    // Here the port is a float, so this isAlive would be valid on its own.
    wrapped.addElement(juce::OSCMessage("/ZarqTools/isAlive", host, port));

    // The 44-byte update datagram; the raw cases below are cut from it or built around it.
    const auto valid = validUpdate();
    // Cutting at 34 bytes ends the datagram inside the ",ff" tag block (bytes 32 to 35); cutting 2
    // bytes off ends it inside the second float. 0xfffffff0 read as a signed 32-bit size is -16,
    // and 'd' is a type tag the endpoint does not support.
    const std::pair<const char*, std::string> raw[] = {
        { "text, not OSC", "hello, endpoint!" },
        { "three bytes", "/Za" },
        { "truncated inside the value", valid.substr(0, valid.size() - 2) },
        { "truncated inside the type tags", valid.substr(0, 34) },
        { "address without terminator", std::string("/ZarqTools/identify") + "x" },
        { "no type tag string", padded("/ZarqTools/identify") },
        { "type tag without comma", padded("/ZarqTools/updateParameterValue") + padded("ff") + bigEndian(0.0f) + bigEndian(0.5f) },
        { "type tags promise more than sent", padded("/ZarqTools/updateParameterValue") + padded(",fff") + bigEndian(0.0f) + bigEndian(0.5f) },
        { "unsupported type tag", padded("/ZarqTools/updateParameterValue") + padded(",fd") + bigEndian(0.0f) + bigEndian(0u) + bigEndian(0u) },
        { "bundle element longer than the datagram", bundleWith(4000u, valid) },
        { "bundle element of negative size", bundleWith(0xfffffff0u, valid) },
        { "bundle cut after its time tag", padded("#bundle") + bigEndian(0u) },
        { "bundle holding a valid update", bundleWith((uint32_t) valid.size(), valid) },
    };

    // Each case starts from what the previous left, so one failure does not hide the others.
    const auto sendExpectingNoEffect = [&](const char* what, const std::function<void()>& sendIt) {
        // Names the case in any failure reported below.
        SCOPED_TRACE(what);
        const auto values = effect.values;
        const int writes = effect.writes;
        const auto identifier = effect.getIdentifier();
        const int localPort = effect.getLocalPort();

        sendIt();

        // Settling also ensures the case has been handled before its effects are checked.
        EXPECT_TRUE(settle().empty()) << "no reply expected";
        EXPECT_EQ(effect.values, values);
        EXPECT_EQ(effect.writes, writes);
        EXPECT_EQ(effect.getIdentifier(), identifier);
        EXPECT_FALSE(effect.isHighlightOSC());
        // Turned off again, so a case that wrongly set the highlight does not make later cases
        // fail too.
        effect.setHighlightOSC(false);
        EXPECT_EQ(effect.getReplyHost(), "127.0.0.1");
        EXPECT_EQ(effect.getReplyPort(), remote.port());
        // Restores the target after the checks, for the same reason.
        useTarget(remote);
        EXPECT_EQ(effect.getLocalPort(), localPort);
    };

    for (const auto& [what, message] : messages)
        sendExpectingNoEffect(what, [&, &m = message] { remote.send(m); });

    sendExpectingNoEffect("requests inside a bundle", [&] { remote.send(wrapped); });

    for (const auto& [what, bytes] : raw)
        sendExpectingNoEffect(what, [&, &b = bytes] { remote.sendRaw(b); });

    // The endpoint still works after all that.
    remote.sendRaw(valid);
    EXPECT_TRUE(settle().empty());
    EXPECT_FLOAT_EQ(effect.values[0], 0.5f);
}

TEST_F(OscEndpointTest, RequestsAreIgnoredOnceTheEffectStopsAndQueuedOnesOutliveIt)
{
    // Requests queued for the message thread when the effect goes away must not reach it.
    auto doomed = std::make_unique<OscTestEffect>();
    ASSERT_TRUE(doomed->setLocalPort(0));
    Remote sender;
    sender.target(doomed->getLocalPort());
    // Twenty updates for indices 0 to 19, all to the instance that is about to be destroyed.
    for (int i = 0; i < 20; ++i)
        sender.send(juce::OSCMessage("/ZarqTools/updateParameterValue", (float) i, 0.5f));
    // Loopback datagrams are in the socket once sent: wait until the receiving thread has read
    // them all, so that they are queued for the message thread (the outcome does not depend on it).
    const int port = doomed->getLocalPort();
    // Sums the receive queues of all IPv4 sockets bound to the endpoint's port, until nothing is
    // left unread.
    EXPECT_TRUE(zarqtest::waitUntil([&] { return unreadDatagramBytes(port) == 0; }));
    // Destroyed while its requests may still be queued for the message thread.
    doomed.reset();
    // Running those queued callbacks must not reach the destroyed effect; the assertion also
    // checks that the queue emptied.
    ASSERT_TRUE(zarqtest::drainMessageQueue());

    // After stopBackgroundActivity the endpoint no longer reaches the effect.
    const auto before = effect.values;
    // Stops the fixture's endpoint: later deliveries are ignored and the socket stops listening.
    effect.stopBackgroundActivity();
    effect.deliver(juce::OSCMessage("/ZarqTools/updateParameterValue", 12.0f, 0.9f));
    effect.deliver(juce::OSCMessage("/ZarqTools/identify"));
    EXPECT_EQ(effect.values, before);
    EXPECT_FALSE(effect.isHighlightOSC());
    EXPECT_FALSE(effect.isListening());
}

//==================================================================================================

TEST(OscArgumentsTest, IndicesPortsAndValuesAreCheckedBeforeUse)
{
    using namespace OscArguments;
    // Indices truncate toward zero and must fall in [0, count): 12.9 gives 12, -0.5 truncates to 0
    // and is accepted, while 51 equals the count and is rejected.
    EXPECT_EQ(toIndex(12.9f, 51), 12);
    EXPECT_EQ(toIndex(-0.5f, 51), 0); // truncation toward zero
    EXPECT_EQ(toIndex(50.99f, 51), 50);
    EXPECT_FALSE(toIndex(51.0f, 51));
    EXPECT_FALSE(toIndex(-1.0f, 51));
    EXPECT_FALSE(toIndex(notANumber, 51));
    EXPECT_FALSE(toIndex(infinity, 51));
    // With a count of 0, no index is valid.
    EXPECT_FALSE(toIndex(0.0f, 0));
    // The integer form is checked against the same bound.
    EXPECT_FALSE(toIndex((int64_t) 51, 51));

    // Ports truncate and must be 1 to 65535: 9000.7 gives 9000, 0.5 truncates to 0 and is
    // rejected, and 65536 is out of range.
    EXPECT_EQ(toPort(9000.7f), 9000);
    EXPECT_EQ(toPort(65535.0f), 65535);
    EXPECT_FALSE(toPort(0.5f));
    EXPECT_FALSE(toPort(65536.0f));
    EXPECT_FALSE(toPort(notANumber));

    // Values are clamped to [0, 1]; only non-finite values are rejected.
    EXPECT_EQ(toValue(1.5f), 1.0f);
    EXPECT_EQ(toValue(-0.0001f), 0.0f);
    EXPECT_FALSE(toValue(notANumber));
    EXPECT_FALSE(toValue(-infinity));

    // The number is read from the end of the address, with an optional minus: no digits, or a lone
    // minus, give 0, and leading zeros are ignored.
    const std::pair<const char*, int64_t> trailing[] = {
        { "/ZarqTools/updateParameter12", 12 }, { "/ZarqTools/updateParameter", 0 },
        { "/ZarqTools/updateParameter-3", -3 }, { "/ZarqTools/updateParameter-", 0 },
        { "/ZarqTools/updateParameter0012", 12 },
    };
    for (const auto& [text, n] : trailing)
        EXPECT_EQ(trailingNumber(text), n) << text;
    // An overflowing suffix yields at least 2^31, beyond the int32 range, so the later range check
    // rejects it, as in the overflowing case of the malformed-request test.
    EXPECT_GE(trailingNumber("/ZarqTools/updateParameter99999999999999999999999"), (int64_t) 1 << 31);
}
