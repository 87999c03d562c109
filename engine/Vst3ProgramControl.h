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

/** The host's copy of the program control JUCE's VST3 adapter adds. The adapter keeps whatever
    value a host writes there, anywhere within a program's share of 0..1, and a host that reads
    the control back then holds a value that no saved state gives back. The bundle snaps each
    such write to the selected program's own value (ProgramControlSnap.cpp) and tells the host
    through this class: through the host's component handler, on the thread the host drives the
    controller from, while the host's write is being applied. */
class Vst3ProgramControl
{
public:
    Vst3ProgramControl() = default;
    ~Vst3ProgramControl();

    /** The host's component handler (null lets it go), as the adapter hands it over
        (VST3ClientExtensions::setIComponentHandler): on the host's thread, which the reports are
        then made on. */
    void setComponentHandler(Steinberg::FUnknown* handler);

    /** The adapter's program control asks its processor for the current program whenever it
        takes a value: this control becomes the one asked last on the calling thread. */
    void programAsked() noexcept;

    /** The control asked last on the calling thread since the last call (null when none). */
    static Vst3ProgramControl* takeLastAsked() noexcept;

    /** Tells the host that its program control reads `value` (0..1), as an edit of the control,
        when called on the thread the handler came on; does nothing elsewhere (the host takes
        edits on that thread only) or without a handler. */
    void reportValue(double value);

private:
    /** Set and used on `hostThread` only. */
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    std::atomic<juce::Thread::ThreadID> hostThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE(Vst3ProgramControl)
};
