// The OSC endpoint against an independent OSC implementation: liblo's command-line tools.
// oscsend sends each request from its own process; oscdump prints every message it receives,
// one line each ("<time tag> <address> <types> <arguments>"), the messages of a bundle in order.
// Everything travels over UDP to 127.0.0.1.

#include "MessageLoop.h"
#include "OscTestEffect.h"
#include "SpawnedProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using zarqtest::OscTestEffect;

namespace
{
constexpr int waitMs = zarqtest::defaultTimeoutMs;

/** The full path of a program on PATH, or "" when there is none. */
juce::String findTool(const juce::String& name)
{
    for (const auto& dir : juce::StringArray::fromTokens(juce::SystemStats::getEnvironmentVariable("PATH", {}), ":", {}))
    {
        const auto file = juce::File::isAbsolutePath(dir) ? juce::File(dir).getChildFile(name) : juce::File();
        if (file.existsAsFile())
            return file.getFullPathName();
    }
    return {};
}

/** True while some socket holds `port` (a bind with port reuse off fails). */
bool portHeld(int port)
{
    juce::DatagramSocket probe(false);
    probe.setEnablePortReuse(false);
    return ! probe.bindToPort(port);
}

/** A UDP port that was free a moment ago. */
int freePort()
{
    juce::DatagramSocket probe(false);
    probe.setEnablePortReuse(false);
    return probe.bindToPort(0) ? probe.getBoundPort() : 0;
}

/** What an OscDump sends itself until it prints it: an OSC message without arguments. */
constexpr const char* readyAddress = "/zarqtest/ready";

juce::MemoryBlock readyDatagram()
{
    // The address and the type tag string ",", each NUL-terminated and padded to four bytes.
    juce::MemoryOutputStream out;
    const size_t length = std::strlen(readyAddress);
    out.write(readyAddress, length);
    out.writeRepeatedByte(0, (length / 4 + 1) * 4 - length);
    out.write(",\0\0\0", 4);
    return out.getMemoryBlock();
}

/** Runs "oscdump -L <port>" and collects its lines without their time tags. */
class OscDump : private juce::Thread
{
public:
    /** Ready once oscdump has printed a datagram sent to `port`: it receives there and its output
        reaches us. Not listening when it ended first (the port was taken) or never printed. */
    OscDump(const juce::String& tool, int portToUse)
        : juce::Thread("oscdump reader"),
          port(portToUse),
          process({ tool.toStdString(), "-L", std::to_string(port) }, zarqtest::SpawnedProcess::Output::piped)
    {
        if (! process.started())
            return;
        startThread();
        const auto datagram = readyDatagram();
        juce::DatagramSocket sender(false);
        juce::uint32 nextSend = 0;
        zarqtest::runMessageLoopUntil(
            [&] {
                if (ready || ! process.isRunning())
                    return true;
                // Until it is bound the datagrams are lost; one every 50 ms keeps its output short.
                if (juce::Time::getMillisecondCounter() >= nextSend)
                {
                    sender.write("127.0.0.1", port, datagram.getData(), (int) datagram.getSize());
                    nextSend = juce::Time::getMillisecondCounter() + 50;
                }
                return false;
            },
            waitMs);
        listening = ready && process.isRunning();
    }

    /** One on a port that was free when chosen; a port taken before oscdump could bind it is
        replaced by another. Null when oscdump never started listening. */
    static std::unique_ptr<OscDump> onFreePort(const juce::String& tool)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            auto dump = std::make_unique<OscDump>(tool, freePort());
            if (dump->isListening())
                return dump;
            if (dump->process.isRunning())
                break; // running but silent: no other port would help
        }
        return nullptr;
    }

    ~OscDump() override
    {
        process.kill();
        // The kill ends the output, so the reader's blocking read returns.
        waitForThreadToExit(waitMs);
    }

    bool isListening() const { return listening; }
    int getPort() const { return port; }

    /** Every line so far, time tags removed. */
    juce::StringArray lines()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    /** Waits (bounded) for a line equal to `line` after the first `from` lines; returns the
        lines from `from` up to, not including, that line, or nothing when it never came. */
    std::optional<juce::StringArray> waitForLine(const juce::String& line, int from)
    {
        int found = -1;
        zarqtest::runMessageLoopUntil(
            [&] {
                std::lock_guard<std::mutex> lock(mutex);
                for (int i = from; i < received.size(); ++i)
                    if (received[i] == line)
                        found = i;
                return found >= 0;
            },
            waitMs);
        if (found < 0)
            return std::nullopt;
        std::lock_guard<std::mutex> lock(mutex);
        juce::StringArray before;
        for (int i = from; i < found; ++i)
            before.add(received[i]);
        return before;
    }

private:
    void run() override
    {
        std::string current;
        char c;
        while (process.read(&c, 1) == 1)
        {
            if (c != '\n')
            {
                current.push_back(c);
                continue;
            }
            const auto line = juce::String::fromUTF8(current.data(), (int) current.size());
            current.clear();
            const auto message = line.fromFirstOccurrenceOf(" ", false, false);
            // Readiness datagrams still in flight when it became ready are printed later too.
            if (message.startsWith(readyAddress))
            {
                ready = true;
                continue;
            }
            std::lock_guard<std::mutex> lock(mutex);
            received.add(message);
        }
    }

    const int port;
    zarqtest::SpawnedProcess process;
    std::atomic<bool> ready { false };
    bool listening = false;
    std::mutex mutex;
    juce::StringArray received;
};

juce::String f(float v)
{
    return juce::String::formatted("%f", (double) v);
}

juce::String q(const juce::String& s)
{
    return "\"" + s + "\"";
}

//==================================================================================================

class OscLibloTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oscsend = findTool("oscsend");
        oscdump = findTool("oscdump");
        if (oscsend.isEmpty() || oscdump.isEmpty())
            GTEST_SKIP() << "liblo's oscsend and oscdump are not installed";

        ASSERT_TRUE(effect.setLocalPort(0));
        effect.setLocalIP("127.0.0.1");

        dump = OscDump::onFreePort(oscdump);
        ASSERT_NE(dump, nullptr) << "oscdump did not start listening";
        dumpPort = dump->getPort();
        effect.setReplyHost("127.0.0.1");
        effect.setReplyPort(dumpPort);
    }

    /** Sends one request with oscsend: address, liblo type string, arguments. */
    void send(const juce::String& address, const juce::String& types = {}, const juce::StringArray& args = {}, int port = 0)
    {
        std::vector<std::string> command { oscsend.toStdString(), "127.0.0.1",
                                           std::to_string(port != 0 ? port : effect.getLocalPort()),
                                           address.toStdString() };
        if (types.isNotEmpty())
            command.push_back(types.toStdString());
        for (const auto& a : args)
            command.push_back(a.toStdString());

        zarqtest::SpawnedProcess p(command, zarqtest::SpawnedProcess::Output::discarded);
        ASSERT_TRUE(p.started());
        ASSERT_EQ(p.waitForExit(waitMs), 0) << juce::StringArray(args).joinIntoString(" ") << " to " << address;
    }

    /** Asks for the name of parameter 50 and returns the lines that oscdump printed after the
        first `from` lines and before that answer: requests are answered in order. */
    juce::StringArray settle(int from)
    {
        send("/ZarqTools/getParameterName", "f", { "50" });
        auto before = dump->waitForLine("/ZarqTools/sendParameterName s \"Param 50\"", from);
        EXPECT_TRUE(before.has_value()) << "the settling request was not answered";
        return before.value_or(juce::StringArray {});
    }

    juce::String alive() const
    {
        return "/ZarqTools/alive sfssf \"127.0.0.1\" " + f((float) effect.getLocalPort()) + " " + q(effect.getIdentifier())
               + " \"Zarq OSC Test\" " + f(51.0f);
    }

    juce::String oscsend, oscdump;
    OscTestEffect effect;
    int dumpPort = 0;
    std::unique_ptr<OscDump> dump;
};
} // namespace

TEST(OscDumpReadiness, APortHeldByAnotherSocketIsNotTakenForOscdumpListeningThere)
{
    // Any socket of the machine may take a port between its choice and oscdump's bind (every
    // sender's ephemeral port comes from the same range): oscdump then ends, and a test waiting for
    // its replies would wait in vain.
    const auto oscdump = findTool("oscdump");
    if (oscdump.isEmpty())
        GTEST_SKIP() << "liblo's oscdump is not installed";
    juce::DatagramSocket holder(false);
    holder.setEnablePortReuse(false);
    ASSERT_TRUE(holder.bindToPort(0));

    const OscDump dump(oscdump, holder.getBoundPort());
    EXPECT_FALSE(dump.isListening());
}

TEST_F(OscLibloTest, IsAliveAndPluginInfosAreAnsweredToTheTargetTheRequestCarries)
{
    effect.setReplyPort(0); // only the request tells where to answer
    juce::AudioProcessor::TrackProperties track;
    track.name = "Bass";
    effect.updateTrackProperties(track);

    send("/ZarqTools/isAlive", "sf", { "127.0.0.1", juce::String(dumpPort) });
    send("/ZarqTools/getPluginInfos", "sf", { "127.0.0.1", juce::String(dumpPort) });
    const auto replies = settle(0);

    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[0], alive());
    EXPECT_EQ(replies[1], "/ZarqTools/sendPluginInfos sfssss \"127.0.0.1\" " + f((float) effect.getLocalPort()) + " "
                              + q(effect.getIdentifier()) + " " + q(effect.getPluginType()) + " "
                              + q(effect.getHostName()) + " \"Bass\"");
}

TEST_F(OscLibloTest, AllParametersArriveAsOneBundleOf40AndOneOf11EachHeadedByTheHeader)
{
    effect.values[45] = 0.25f;
    send("/ZarqTools/getAllParameters", "sf", { "127.0.0.1", juce::String(dumpPort) });
    const auto lines = settle(0);

    const auto header = "/ZarqTools/sendAllParametersHeader sf \"127.0.0.1\" " + f((float) effect.getLocalPort());
    juce::StringArray expected;
    for (int i = 0; i < OscTestEffect::numParams; ++i)
    {
        if (i % 40 == 0)
            expected.add(header);
        const float v = effect.values[(size_t) i];
        expected.add("/ZarqTools/sendParameters fsiffsf " + f((float) i) + " " + q(OscTestEffect::nameOf(i)) + " "
                     + (OscTestEffect::discrete(i) ? "1 " : "0 ") + f((float) OscTestEffect::numSteps(i)) + " " + f(v)
                     + " " + q(OscTestEffect::textOf(v)) + " " + f(i < OscTestEffect::numHidden ? 0.0f : 1.0f));
    }
    EXPECT_EQ(lines.joinIntoString("\n"), expected.joinIntoString("\n"));
}

TEST_F(OscLibloTest, UpdatesFromLibloChangeTheEffectAndQueriesReadItBack)
{
    send("/ZarqTools/updateParameterValue", "ff", { "12", "0.25" });
    send("/ZarqTools/updateParameter30", "f", { "0.5" });
    send("/ZarqTools/updateParameter", "f", { "2" }); // no number: parameter 0, clamped
    send("/ZarqTools/getParameterValue", "f", { "12" });
    send("/ZarqTools/getParameterText", "f", { "30" });
    send("/ZarqTools/getParameterValues", "sfi", { "127.0.0.1", juce::String(dumpPort), "0" });
    const auto replies = settle(0);

    EXPECT_FLOAT_EQ(effect.values[12], 0.25f);
    EXPECT_FLOAT_EQ(effect.values[30], 0.5f);
    EXPECT_FLOAT_EQ(effect.values[0], 1.0f);
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(replies[0], "/ZarqTools/sendParameterValue f " + f(0.25f));
    EXPECT_EQ(replies[1], "/ZarqTools/sendParameterText s \"0.500 u\"");
    EXPECT_EQ(replies[2], "/ZarqTools/sendParameterValues sfifs \"127.0.0.1\" " + f((float) effect.getLocalPort())
                              + " 0 " + f(1.0f) + " \"1.000 u\"");
}

TEST_F(OscLibloTest, OnlyTheInstancesOwnIdentifierIsRecognisedAndSameUUIDRenewsIt)
{
    const auto target = juce::StringArray { "127.0.0.1", juce::String(dumpPort) };
    auto args = target;
    args.add(effect.getIdentifier().toUpperCase());
    send("/ZarqTools/isSameUUID", "sfs", args);
    args.set(2, "ffffffffffffffffffffffffffffffff");
    send("/ZarqTools/isSameUUID", "sfs", args);
    auto replies = settle(0);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0].trimEnd(), "/ZarqTools/sameUUID");

    const auto before = effect.getIdentifier();
    send("/ZarqTools/sameUUID");
    send("/ZarqTools/isAlive", "sf", target);
    send("/ZarqTools/identify");
    replies = settle(dump->lines().size());
    EXPECT_NE(effect.getIdentifier(), before);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0], alive());
    EXPECT_TRUE(effect.isHighlightOSC());
}

TEST_F(OscLibloTest, RequestsLibloCanSendButTheProtocolDoesNotAllowChangeNothing)
{
    const auto host = juce::String("127.0.0.1");
    const auto port = juce::String(dumpPort);
    struct Case
    {
        const char* address;
        const char* types;
        juce::StringArray args;
    };
    const Case cases[] = {
        { "/ZarqTools/updateParameterValue", "fd", { "12", "0.5" } }, // double: a type the endpoint does not read
        { "/ZarqTools/updateParameterValue", "fh", { "12", "1" } },   // 64-bit integer
        { "/ZarqTools/updateParameterValue", "fT", { "12" } },
        { "/ZarqTools/updateParameterValue", "fN", { "12" } },
        { "/ZarqTools/updateParameterValue", "ii", { "12", "1" } },
        { "/ZarqTools/updateParameterValue", "ff", { "12", "nan" } },
        { "/ZarqTools/updateParameterValue", "ff", { "12", "inf" } },
        { "/ZarqTools/updateParameterValue", "ff", { "51", "0.5" } },
        { "/ZarqTools/updateParameterValue", "ff", { "-7", "0.5" } },
        { "/ZarqTools/updateParameterValue", "fff", { "12", "0.5", "0.5" } },
        { "/ZarqTools/updateParameterValue", "f", { "12" } },
        { "/ZarqTools/updateParameter5", "s", { "0.5" } },
        { "/ZarqTools/updateParameter5", "c", { "x" } },
        { "/ZarqTools/updateParameter5", "m", { "00903c7f" } },
        { "/ZarqTools/updateParameter77", "f", { "0.5" } },
        { "/ZarqTools/updateParameter5", "S", { "sym" } },
        { "/ZarqTools/isAlive", "sf", { host, "nan" } },
        { "/ZarqTools/isAlive", "sf", { host, "1e9" } },
        { "/ZarqTools/isAlive", "si", { host, port } },
        { "/ZarqTools/getAllParameters", "sd", { host, port } },
        { "/ZarqTools/getParameterValues", "sfi", { host, port, "51" } },
        { "/ZarqTools/getParameterValues", "sff", { host, port, "3" } },
        { "/ZarqTools/getParameterValue", "f", { "51" } },
        { "/ZarqTools/getParameterValue", "i", { "3" } },
        { "/ZarqTools/getParameterName", "f", { "-1" } },
        { "/ZarqTools/isSameUUID", "sfi", { host, port, "1" } },
        { "/ZarqTools/sameUUID", "s", { "again" } },
        { "/ZarqTools/identify", "i", { "1" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.address) + " " + c.types + " " + c.args.joinIntoString(" "));
        const auto values = effect.values;
        const int writes = effect.writes;
        const auto identifier = effect.getIdentifier();
        const int from = dump->lines().size();

        send(c.address, c.types, c.args);

        EXPECT_TRUE(settle(from).isEmpty()) << "no reply expected";
        EXPECT_EQ(effect.values, values);
        EXPECT_EQ(effect.writes, writes);
        EXPECT_EQ(effect.getIdentifier(), identifier);
        EXPECT_FALSE(effect.isHighlightOSC());
        EXPECT_EQ(effect.getReplyPort(), dumpPort);
    }
}

TEST_F(OscLibloTest, WithPort1123HeldByOscdumpTheEndpointMovesToTheNextFreePortAndSaysSo)
{
    const OscPortRangeLock exclusive;
    if (portHeld(OscTestEffect::defaultBasePort))
        GTEST_SKIP() << "port 1123 is in use on this machine";
    OscDump blocker(oscdump, OscTestEffect::defaultBasePort);
    ASSERT_TRUE(blocker.isListening());
    const int expected = OscPortRangeLock::firstFreePort();
    ASSERT_GT(expected, OscTestEffect::defaultBasePort);

    ASSERT_TRUE(effect.setLocalPort(OscTestEffect::defaultBasePort));
    const int port = effect.getLocalPort();
    EXPECT_EQ(port, expected);

    send("/ZarqTools/isAlive", "sf", { "127.0.0.1", juce::String(dumpPort) }, port);
    const auto replies = settle(0);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0], alive());
    EXPECT_TRUE(blocker.lines().isEmpty());
}
