// Hosts that unload a plug-in module after its last instance (lilv hosts do, some VST3 hosts do):
// a bundle is loaded, its editor opened and closed, the instance deleted and the module unloaded,
// round after round in one process, while busy threads keep every core loaded. No thread the
// module started may outlive the unloading: it would run into unmapped code and take the whole
// process down.

#include "EditorHosting.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TempFolder.h"
#include "Vst3ModuleHost.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace
{
using namespace zarqtest;

/** Whether `binary` is mapped into this process. */
bool isMapped(const juce::File& binary)
{
    return juce::File("/proc/self/maps").loadFileAsString().contains(binary.getFullPathName());
}

/** The threads of this process, by id. */
std::map<juce::String, juce::String> threadNames()
{
    std::map<juce::String, juce::String> names;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        names[task.getFileName()] = task.getChildFile("comm").loadFileAsString().trim();
    return names;
}

/** The threads alive now that were not in `before`. Left out: those named after the process (the
    host's unnamed threads) and the system GL driver's, which the editors' OpenGL views start in
    the process and which end on the driver's schedule. Every thread a module starts is named. */
juce::StringArray threadsStartedSince(const std::map<juce::String, juce::String>& before)
{
    const auto processName = juce::File("/proc/self/comm").loadFileAsString().trim();
    juce::StringArray started;
    for (const auto& [id, name] : threadNames())
        if (before.count(id) == 0 && name != processName && ! name.startsWith("llvmpipe") && ! name.contains(":disk$"))
            started.add(name);
    return started;
}

/** The engine starts this thread from its first timer tick: once it runs, so do the module's
    timer and message threads. */
bool moduleThreadsRun()
{
    return runMessageLoopUntil([] {
        for (const auto& [id, name] : threadNames())
            if (name == "Agitator Thread")
                return true;
        return false;
    });
}

/** Keeps every core busy while it exists, so that the module's threads are preempted anywhere. */
class CpuLoad
{
public:
    CpuLoad()
    {
        for (unsigned i = 0; i < std::max(2u, usableCores()); ++i)
            threads.emplace_back([this] {
                while (! stop.load(std::memory_order_relaxed))
                    spins.fetch_add(1, std::memory_order_relaxed);
            });
    }

    ~CpuLoad()
    {
        stop = true;
        for (auto& t : threads)
            t.join();
    }

private:
    /** The cores this process may run on (a run limited to some cores sees only those), which
        hardware_concurrency does not tell. */
    static unsigned usableCores()
    {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof(set), &set) == 0)
            return (unsigned) CPU_COUNT(&set);
        return std::thread::hardware_concurrency();
    }

    std::atomic<bool> stop { false };
    std::atomic<unsigned long> spins { 0 };
    std::vector<std::thread> threads;
};

/** A window of the host on the desktop, for the VST3 views to be attached to. */
struct HostWindow : juce::Component
{
    HostWindow()
    {
        setBounds(40, 40, 900, 700);
        addToDesktop(0);
        setVisible(true);
    }
};

/** Loads the module, opens and closes the editor, deletes the instance; the module is unloaded
    at the end. */
void vst3Cycle(const juce::File& bundle, HostWindow& window)
{
    Vst3ModuleHost host(bundle);
    ASSERT_TRUE(host.isReady());
    EXPECT_TRUE(isMapped(Vst3ModuleHost::binaryOf(bundle)));
    ASSERT_TRUE(host.openEditor(window.getWindowHandle()));
    EXPECT_FALSE(host.editorSize().isEmpty());
    EXPECT_TRUE(moduleThreadsRun());
    host.closeEditor();
}

/** The same through JUCE's hosting of an LV2, which unloads the module when the instance goes. */
void lv2Cycle(const juce::String& uri, const juce::File& binary, Lv2Copies copies)
{
    auto instance = loadLv2(uri, 48000.0, 512, copies);
    ASSERT_NE(instance, nullptr);
    if (copies == Lv2Copies::buildOnly)
    {
        EXPECT_TRUE(isMapped(binary));
    }
    auto editor = showEditor(*instance, { 40, 40 }, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(moduleThreadsRun());
}

struct Bundle
{
    juce::String what;
    juce::Array<juce::File> binaries;
    std::function<void()> cycle;
};

juce::Array<juce::File> builtVst3Bundles()
{
    auto bundles = pluginFolder().getChildFile("VST3").findChildFiles(juce::File::findDirectories, false, "*.vst3");
    bundles.sort();
    return bundles;
}

juce::File builtLv2Bundle(const juce::String& name)
{
    return pluginFolder().getChildFile("LV2").getChildFile(name + ".lv2");
}

juce::File lv2Binary(const juce::File& bundle)
{
    return bundle.getChildFile("lib" + bundle.getFileNameWithoutExtension() + ".so");
}

/** Runs every cycle `rounds` times in turn, so that a module is often loaded where another one
    was just unmapped, and checks after each that the modules are unmapped and their threads gone. */
void runRounds(const std::vector<Bundle>& bundles, int rounds)
{
    ASSERT_FALSE(bundles.empty());
    // The host's own timer thread starts with its first timer: before the threads are counted.
    ASSERT_TRUE(letTimersFire(10, 1));
    const CpuLoad load;
    for (int round = 0; round < rounds; ++round)
        for (const auto& bundle : bundles)
        {
            SCOPED_TRACE(bundle.what + ", round " + juce::String(round + 1));
            const auto before = threadNames();
            bundle.cycle();
            if (::testing::Test::HasFatalFailure())
                return;
            for (const auto& binary : bundle.binaries)
                EXPECT_FALSE(isMapped(binary)) << binary.getFullPathName();
            EXPECT_EQ(threadsStartedSince(before).joinIntoString(", "), "");
        }
}

/** HOME set to a folder of its own for as long as it exists; restored after. */
class TemporaryHome
{
public:
    TemporaryHome() : previous(std::getenv("HOME") != nullptr ? std::getenv("HOME") : "")
    {
        setenv("HOME", folder.get().getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previous.isNotEmpty())
            setenv("HOME", previous.toRawUTF8(), 1);
        else
            unsetenv("HOME");
    }

    const juce::File& get() const { return folder.get(); }

private:
    juce::String previous;
    TempFolder folder;
};
} // namespace

TEST(BundleUnloading, EveryBundleIsLoadedOpenedClosedAndUnloadedRoundAfterRoundUnderLoad)
{
    HostWindow window;
    ASSERT_NE(window.getWindowHandle(), nullptr);
    std::vector<Bundle> bundles;
    for (const auto& vst3 : builtVst3Bundles())
    {
        const auto name = vst3.getFileNameWithoutExtension();
        bundles.push_back({ name + " VST3", { Vst3ModuleHost::binaryOf(vst3) },
                            [vst3, &window] { vst3Cycle(vst3, window); } });
        const auto binary = lv2Binary(builtLv2Bundle(name));
        bundles.push_back({ name + " LV2", { binary },
                            [name, binary] { lv2Cycle(lv2UriFor(name), binary, Lv2Copies::buildOnly); } });
    }
    runRounds(bundles, 3);
}

TEST(BundleUnloading, AnLv2WhoseEditorComesFromAnotherCopyOfItsBundleLeavesNoThreadBehind)
{
    // An installed copy in ~/.lv2 beside the build's bundle: the host takes the instance from one
    // copy and may take the editor from the other, so each library copy is unloaded on its own.
    const TemporaryHome home;
    std::vector<Bundle> bundles;
    for (const auto& vst3 : builtVst3Bundles())
    {
        const auto name = vst3.getFileNameWithoutExtension();
        const auto built = builtLv2Bundle(name);
        const auto installed = home.get().getChildFile(".lv2").getChildFile(built.getFileName());
        ASSERT_TRUE(built.copyDirectoryTo(installed));
        bundles.push_back({ name + " LV2 installed beside the build's", { lv2Binary(built), lv2Binary(installed) },
                            [name, built] { lv2Cycle(lv2UriFor(name), lv2Binary(built), Lv2Copies::userCopiesFirst); } });
    }
    // The editor's copy used to keep JUCE's timer thread running after its unloading: once is enough.
    runRounds(bundles, 1);
}
