#pragma once

#include <atomic>

/** The main bus widths a VST3 effect accepts, and the input width it hears.

    A host that hands process() buffers of the main bus widths it read at load, whatever it asked
    for since (Ardour before 7.4: handsBusWidthsReadAtLoad), arranges a mono track's input as mono
    after activating the effect in stereo. JUCE's VST3 adapter drops buffers that do not match the
    arrangement it accepted, so for such a host (`keepWidths`) the main buses never narrow below
    the widths of the last activation. The buffers then carry the track's input and a silent
    channel: while the host asks for a narrower input at the kept output width and the effect
    takes that layout, the effect hears the first input channels only, as in that layout, until a
    round of bus calls asks for the kept widths again. For any other host this accepts whatever
    the effect takes, and the effect hears its buses.

    A round of bus calls runs from a deactivation (`released`) to the next activation
    (`activated`). Threads: the host's bus calls, and so the layout checks, and the activations
    come from the message thread or the host's audio thread (Ardour 7.3 arranges from its process
    thread), one at a time; atomics, so that a check made elsewhere meanwhile reads whole values. */
class KeptMainBuses
{
public:
    explicit KeptMainBuses(bool keepWidths) noexcept : keep(keepWidths) {}

    /** Whether a layout of `inputs` and `outputs` main channels is accepted; `effectTakes`:
        whether the effect supports it. A narrower input at the kept output width that the effect
        takes is refused but noted, the first in a round; a layout at the kept widths or wider is
        noted as the host asking for them. */
    bool accepts(int inputs, int outputs, bool effectTakes) const noexcept
    {
        if (! effectTakes)
            return false;
        if (! keep)
            return true;
        const int keptInputs = activatedInputs.load(std::memory_order_relaxed);
        const int keptOutputs = activatedOutputs.load(std::memory_order_relaxed);
        if (inputs >= keptInputs && outputs >= keptOutputs)
        {
            keptWidthsAsked.store(true, std::memory_order_relaxed);
            return true;
        }
        if (inputs > 0 && inputs < keptInputs && outputs == keptOutputs)
        {
            int none = 0;
            narrowerInputAsked.compare_exchange_strong(none, inputs, std::memory_order_relaxed);
        }
        return false;
    }

    /** The effect is deactivated: a round of bus calls may follow. */
    void released() noexcept
    {
        narrowerInputAsked.store(0, std::memory_order_relaxed);
        keptWidthsAsked.store(false, std::memory_order_relaxed);
    }

    /** The effect is activated with main buses of `inputs` and `outputs` channels. Returns the
        input channels it hears: fewer than `inputs` after a round that asked for a narrower input
        (the host's buffers still carry `inputs` channels, the first of them the ones in use); a
        round without bus calls keeps what it heard. */
    int activated(int inputs, int outputs) noexcept
    {
        const bool widthsChanged = inputs != activatedInputs.load(std::memory_order_relaxed)
                                   || outputs != activatedOutputs.load(std::memory_order_relaxed);
        activatedInputs.store(inputs, std::memory_order_relaxed);
        activatedOutputs.store(outputs, std::memory_order_relaxed);
        const int narrower = narrowerInputAsked.exchange(0, std::memory_order_relaxed);
        const bool keptAsked = keptWidthsAsked.exchange(false, std::memory_order_relaxed);

        if (keep && narrower > 0 && narrower < inputs)
            heardInputs = narrower;
        else if (! keep || keptAsked || widthsChanged || heardInputs > inputs)
            heardInputs = inputs;
        return heardInputs;
    }

private:
    const bool keep;
    /** Main bus widths at the last activation; 0 before the first. */
    std::atomic<int> activatedInputs { 0 };
    std::atomic<int> activatedOutputs { 0 };
    /** This round: the first narrower input refused (0: none), and whether the kept widths were asked. */
    mutable std::atomic<int> narrowerInputAsked { 0 };
    mutable std::atomic<bool> keptWidthsAsked { false };
    /** Written and read by the activation only. */
    int heardInputs = 0;
};
