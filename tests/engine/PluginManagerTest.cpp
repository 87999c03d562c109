/*
 * Tests PluginManager as a registry of change listeners and as one process-wide instance counted
 * by users. Adding is deduplicated, removePlugin returns how many entries remain, and a
 * synchronous change message reaches each listed listener once. acquireShared and releaseShared
 * keep one instance alive from the first user to the last, across threads, and each effect joins
 * it on construction and leaves on destruction. Because the shared instance is process-wide state,
 * the shared-instance tests require zero users at their start.
 */
#include "PluginManager.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
struct CountingListener : juce::ChangeListener
{
    // Counts callbacks, so a test can tell that a listener was called exactly once or not at all.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

// Exposes the effect's pluginManager pointer so tests can compare which registry each effect
// joined.
struct RegisteredEffect : zarqtest::TestEffect
{
    PluginManager* registry() const { return pluginManager; }
};
} // namespace

TEST(PluginManager, AddingTheSameInstanceTwiceLeavesOneEntryAndOneListener)
{
    PluginManager manager;
    CountingListener a, b;

    manager.addPlugin(&a);
    manager.addPlugin(&b);
    // The repeated add is ignored: two entries remain, and a gets one callback, not two.
    manager.addPlugin(&a);
    EXPECT_EQ(manager.getNumPlugins(), 2);

    manager.sendSynchronousChangeMessage();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);

    // The return value is the number of entries left after the removal.
    EXPECT_EQ(manager.removePlugin(&a), 1);
    EXPECT_EQ(manager.removePlugin(&b), 0);
}

TEST(PluginManager, RemovingStopsChangeMessagesAndAnUnlistedInstanceChangesNothing)
{
    PluginManager manager;
    CountingListener a, b, stranger;
    manager.addPlugin(&a);
    manager.addPlugin(&b);

    // Removing an unlisted listener leaves the count at 2. Removing a a second time leaves it at
    // 1.
    EXPECT_EQ(manager.removePlugin(&stranger), 2);
    EXPECT_EQ(manager.removePlugin(&a), 1);
    EXPECT_EQ(manager.removePlugin(&a), 1);

    manager.sendSynchronousChangeMessage();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(stranger.calls, 0);

    manager.removePlugin(&b);
}

TEST(PluginManager, SharedRegistryLivesFromTheFirstUserToTheLastAndIsThenNew)
{
    // A user left over from another test would keep the old registry alive and offset every count
    // below.
    ASSERT_EQ(PluginManager::getSharedUserCount(), 0) << "an effect from another test is still alive";

    CountingListener a;
    PluginManager* first = PluginManager::acquireShared();
    PluginManager* second = PluginManager::acquireShared();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(PluginManager::getSharedUserCount(), 2);

    first->addPlugin(&a);
    // Releasing one of two users keeps the registry, and the entry added through first is still
    // visible through second.
    PluginManager::releaseShared();
    EXPECT_EQ(PluginManager::getSharedUserCount(), 1);
    EXPECT_EQ(second->getNumPlugins(), 1); // still the same registry

    PluginManager::releaseShared();
    EXPECT_EQ(PluginManager::getSharedUserCount(), 0);

    // The last user deleted it with its entry: the next one starts empty.
    PluginManager* fresh = PluginManager::acquireShared();
    EXPECT_EQ(fresh->getNumPlugins(), 0);
    PluginManager::releaseShared();
}

TEST(PluginManager, ConcurrentUsersShareOneRegistry)
{
    ASSERT_EQ(PluginManager::getSharedUserCount(), 0) << "an effect from another test is still alive";

    // This reference keeps the count above zero throughout, so every acquire in the workers must
    // return the same anchor. Four threads each run 2000 acquire and release pairs, and after the
    // joins only the anchor's reference remains.
    PluginManager* anchor = PluginManager::acquireShared();
    constexpr int threads = 4, rounds = 2000;
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> workers;

    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i)
            {
                if (PluginManager::acquireShared() != anchor)
                    ++mismatches;
                PluginManager::releaseShared();
            }
        });

    for (auto& w : workers)
        w.join();

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(PluginManager::getSharedUserCount(), 1);
    PluginManager::releaseShared();
}

TEST(PluginManager, EveryLiveEffectIsListedAndTheLastOneTakesTheRegistryWithIt)
{
    ASSERT_EQ(PluginManager::getSharedUserCount(), 0) << "an effect from another test is still alive";

    auto first = std::make_unique<RegisteredEffect>();
    auto second = std::make_unique<RegisteredEffect>();
    // Each effect acquired the shared registry and listed itself in it, so two effects give two
    // users and two entries.
    PluginManager* registry = first->registry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(second->registry(), registry);
    EXPECT_EQ(PluginManager::getSharedUserCount(), 2);
    EXPECT_EQ(registry->getNumPlugins(), 2);

    first.reset();
    EXPECT_EQ(registry->getNumPlugins(), 1);
    second.reset();
    EXPECT_EQ(PluginManager::getSharedUserCount(), 0);

    // Created after the count reached zero, this effect gets a new registry that lists only
    // itself.
    RegisteredEffect next;
    EXPECT_EQ(next.registry()->getNumPlugins(), 1);
}
