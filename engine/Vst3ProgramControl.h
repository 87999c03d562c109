#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace Steinberg
{
class FUnknown;
namespace Vst
{
class IComponentHandler;
}
} // namespace Steinberg

/** The host's copy of the program control JUCE's VST3 adapter adds. When a host write of it
    selects a program, the adapter reports the selected program's value to the host only on the
    plug-in's message thread; on Linux, until the host lends the plug-in its run loop (an editor
    shown), that is a thread of the adapter's own, not the host's, and the host keeps the value it
    wrote. This reports the value through the host's component handler instead, on the thread the
    host drives the controller from, while the host's write is being applied. */
class Vst3ProgramControl
{
public:
    Vst3ProgramControl() = default;
    ~Vst3ProgramControl();

    /** The host's component handler (null lets it go), as the adapter hands it over
        (VST3ClientExtensions::setIComponentHandler): on the host's thread, which the reports are
        then made on. */
    void setComponentHandler(Steinberg::FUnknown* handler);

    /** Tells the host that its program control reads `program` of `count` programs, as an edit
        of the control, when called on the thread the handler came on; does nothing elsewhere
        (the host takes edits on that thread only) or without a handler. */
    void reportProgram(int program, int count);

private:
    /** Set and used on `hostThread` only. */
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    std::atomic<juce::Thread::ThreadID> hostThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE(Vst3ProgramControl)
};
