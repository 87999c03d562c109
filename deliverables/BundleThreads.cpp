// Linked into every plug-in bundle, with the linker option --wrap=pthread_detach. A host that
// unloads the module after its last instance (lilv hosts do, VST3 hosts may) unmaps its code; no
// thread of the bundle may still run then, or the host crashes at plug-in removal. Inside dlclose,
// before anything is unmapped:
//
// 1. JUCE is shut down if it still runs. It shuts itself down when the last plug-in object goes,
//    but not in a copy of the library that only served an editor (an LV2 UI taken from another
//    bundle of the same plug-in than its instance), nor after a UI closed last has started its
//    plug-in message thread again: JUCE's timer thread would keep running there.
// 2. Every thread the bundle's own code detached is joined. juce::Thread detaches its threads
//    (JUCE's timer and plug-in message threads, the engine's agitator, the OSC receiver, OpenGL
//    workers), and stopThread() returns once the thread reports itself finished, a few
//    instructions before it has left the bundle's code. So they are kept joinable here instead;
//    those that ended earlier are joined whenever another one is detached.
//
// At process exit nothing is unmapped and the bundle's statics, JUCE's among them, are destroyed
// before its destructor functions run: nothing is done then. Threads started by the libraries the
// bundle links dynamically are not ours: the wrap only renames the bundle's own references.

#include <juce_events/juce_events.h>

#include <pthread.h>

#include <algorithm>
#include <vector>

extern "C" int __real_pthread_detach(pthread_t thread);

namespace
{
// Plain data that no static destructor takes away while a thread of the bundle may still detach.
pthread_mutex_t keptLock = PTHREAD_MUTEX_INITIALIZER;
std::vector<pthread_t>* kept = nullptr; // guarded by keptLock
bool unloading = false;                 // guarded by keptLock
bool staticsDestroyed = false;

/** Built before, and so destroyed after, every other static object of the bundle. */
struct LastStatic
{
    ~LastStatic() { staticsDestroyed = true; }
};
__attribute__((init_priority(101))) LastStatic lastStatic;

/** Kept to be joined; false, keeping nothing, once the bundle is going. */
bool keep(pthread_t thread)
{
    pthread_mutex_lock(&keptLock);
    const bool keeping = ! unloading && ! staticsDestroyed;
    if (keeping)
    {
        if (kept == nullptr)
            kept = new std::vector<pthread_t>;
        kept->erase(std::remove_if(kept->begin(), kept->end(),
                                   [](pthread_t t) { return pthread_tryjoin_np(t, nullptr) == 0; }),
                    kept->end());
        kept->push_back(thread);
    }
    pthread_mutex_unlock(&keptLock);
    return keeping;
}

// dlclose runs destructor functions before it destroys the statics; exit runs them after.
__attribute__((destructor)) void endThreadsBeforeUnmapping()
{
    if (staticsDestroyed)
        return;
    juce::shutdownJuce_GUI();

    std::vector<pthread_t> threads;
    pthread_mutex_lock(&keptLock);
    unloading = true;
    if (kept != nullptr)
        threads.swap(*kept);
    delete kept;
    kept = nullptr;
    pthread_mutex_unlock(&keptLock);

    // Each has been told to end; one that detaches another meanwhile gets a plain detach.
    for (auto thread : threads)
        if (! pthread_equal(thread, pthread_self()))
            pthread_join(thread, nullptr);
}
} // namespace

extern "C" int __wrap_pthread_detach(pthread_t thread)
{
    return keep(thread) ? 0 : __real_pthread_detach(thread);
}
