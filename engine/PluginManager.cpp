/*
 * Shares one PluginManager by reference count through a function-local static holder guarded by a
 * spin lock: acquireShared creates it for the first user, and releaseShared deletes it with the
 * last. Each manager lists ChangeListener pointers under its own critical section and registers
 * each one as a listener of itself, so a broadcast reaches every listed plugin.
 */
#include "PluginManager.h"

namespace
{
struct SharedHolder
{
    juce::SpinLock lock;
    PluginManager* instance = nullptr;
    int users = 0;
};

SharedHolder& sharedHolder()
{
    static SharedHolder holder;
    return holder;
}
} // namespace

PluginManager::~PluginManager()
{
    removeAllChangeListeners();
}

PluginManager* PluginManager::acquireShared()
{
    auto& holder = sharedHolder();
    const juce::SpinLock::ScopedLockType sl(holder.lock);

    // Post-increment: only the call that finds zero users creates the manager.
    if (holder.users++ == 0)
        holder.instance = new PluginManager();

    return holder.instance;
}

void PluginManager::releaseShared()
{
    auto& holder = sharedHolder();
    PluginManager* toDelete = nullptr;

    {
        const juce::SpinLock::ScopedLockType sl(holder.lock);

        // An unbalanced release must not take the count below zero or delete twice.
        jassert(holder.users > 0);
        if (holder.users <= 0)
            return;

        if (--holder.users == 0)
            std::swap(toDelete, holder.instance);
    }

    // This delete runs after the spin lock is released. The holder is already null by then, so a
    // concurrent acquire starts a fresh manager.
    delete toDelete;
}

int PluginManager::getSharedUserCount()
{
    auto& holder = sharedHolder();
    const juce::SpinLock::ScopedLockType sl(holder.lock);
    return holder.users;
}

void PluginManager::addPlugin(juce::ChangeListener* p)
{
    const juce::ScopedLock sl(lock);

    // Removing first keeps p at a single entry even when it is added twice.
    if (plugins.contains(p))
    {
        removeChangeListener(p);
        plugins.removeAllInstancesOf(p);
    }

    plugins.add(p);
    addChangeListener(p);
}

int PluginManager::removePlugin(juce::ChangeListener* p)
{
    const juce::ScopedLock sl(lock);

    removeChangeListener(p);
    plugins.removeAllInstancesOf(p);
    return plugins.size();
}

int PluginManager::getNumPlugins() const
{
    const juce::ScopedLock sl(lock);
    return plugins.size();
}
