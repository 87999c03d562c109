/*
 * Keeps the host's component handler and the thread it came on, and reports a program-control
 * value through it as one begin/perform/end edit. A thread_local pointer records which control
 * last asked for the current program on each thread. Code running on that thread then finds the
 * control through takeLastAsked.
 */
#include "Vst3ProgramControl.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <utility>

namespace
{
/** JUCE's VST3 adapter's ID of its program control ('prst'), with its default (not legacy)
    parameter IDs. */
constexpr Steinberg::Vst::ParamID programControlId = 0x70727374;

// thread_local, so takeLastAsked on a thread only sees asks made on that same thread.
thread_local Vst3ProgramControl* lastAsked = nullptr;
} // namespace

Vst3ProgramControl::~Vst3ProgramControl()
{
    if (lastAsked == this)
        lastAsked = nullptr;
    if (handler != nullptr)
        handler->release();
}

void Vst3ProgramControl::setComponentHandler(Steinberg::FUnknown* given)
{
    Steinberg::Vst::IComponentHandler* queried = nullptr;
    // A failed query leaves no handler. A successful one holds a reference, which is released on
    // replacement or destruction.
    if (given != nullptr
        && given->queryInterface(Steinberg::Vst::IComponentHandler_iid, reinterpret_cast<void**>(&queried))
               != Steinberg::kResultOk)
        queried = nullptr;
    // The old handler is released only after the new one is queried, so handing over the same
    // object again keeps it alive.
    if (handler != nullptr)
        handler->release();
    handler = queried;
    // Without a handler the thread is cleared, so reportValue returns early.
    hostThread = queried != nullptr ? juce::Thread::getCurrentThreadId() : nullptr;
}

void Vst3ProgramControl::programAsked() noexcept
{
    lastAsked = this;
}

Vst3ProgramControl* Vst3ProgramControl::takeLastAsked() noexcept
{
    // The pointer is cleared as it is read, so each ask is taken only once.
    return std::exchange(lastAsked, nullptr);
}

void Vst3ProgramControl::reportValue(double value)
{
    // The thread first: only there may the handler be read.
    if (hostThread.load() != juce::Thread::getCurrentThreadId() || handler == nullptr)
        return;
    handler->beginEdit(programControlId);
    handler->performEdit(programControlId, value);
    handler->endEdit(programControlId);
}
