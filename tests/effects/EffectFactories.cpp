#include "EffectFactories.h"

#include "Belvox.h"
#include "HostAdapter.h"
#include "Kaleida.h"
#include "Lumeria.h"
#include "Rastrel.h"
#include "Stilmo.h"
#include "Tolvane.h"
#include "Vantrel.h"
#include "VantrelMono.h"

namespace zarqtest
{
namespace
{
/** What deliverables/PluginEntry.cpp.in does for a deliverable. */
template <class Effect>
std::function<std::unique_ptr<MyEffect>()> deliverable(const char* name, const char (&code)[5],
                                                       DeliverableInfo::Format format, int maxInputs = 2,
                                                       int maxOutputs = 2)
{
    DeliverableInfo info;
    info.name = name;
    info.code = fourCharCode(code);
    info.maxInputChannels = maxInputs;
    info.maxOutputChannels = maxOutputs;
    info.format = format;
    return [info] { return std::unique_ptr<MyEffect>(new HostAdapter<Effect>(info)); };
}

using F = DeliverableInfo::Format;
} // namespace

const std::vector<EffectFactory>& allEffectFactories()
{
    static const std::vector<EffectFactory> factories {
        // Transpose 1 and 2 move Transpose and Transpose Difference, their mean and spread.
        { "ZarqTolvaneStereo", deliverable<Tolvane>("Zarq Tolvane Stereo", "ZTos", F::vst), { { 2, 2 }, { 1, 2 }, { 1, 1 } },
          { "Periodic: Amplitude", "Random: Amplitude" }, 8.0f, "Transpose 1" },
        // The five combs' resonances on the harness's signal peak at about 17 in the loudest factory
        // and random slots; a comb that grows without bound passes 64 within a second.
        { "ZarqRastrel", deliverable<Rastrel>("Zarq Rastrel", "Vrek", F::audioUnit), { { 2, 2 }, { 1, 1 } }, {}, 64.0f },
        { "ZarqVrekStereo", deliverable<Rastrel>("Zarq Vrek Stereo", "ZV5S", F::vst), { { 2, 2 }, { 1, 1 } }, {}, 64.0f },
        { "ZarqVrek", deliverable<Rastrel>("Zarq Vrek", "ZQV5", F::vst, 1), { { 1, 1 } }, {}, 64.0f },
        // A sine on a filter's centre comes out of that filter up to about 53 times as loud
        // (resonance 0.87 of factory rows 10 to 14), times a placement gain of at most 0.71.
        // Center moves Low and High. Every change of Stereo places the filters at new random
        // positions, which the state does not hold.
        { "ZarqBelvoxStereo", deliverable<Belvox>("Zarq Belvox Stereo", "ZQFs", F::vst), { { 2, 2 } }, {}, 64.0f,
          "Center", { "Stereo" } },
        // Zarq Vantrel also takes a mono input, which by design leaves output 1 silent with the
        // sources on their default sides (tests/effects/vantrel cover it), so the harness runs stereo.
        { "ZarqVantrel", deliverable<Vantrel>("Zarq Vantrel", "VanS", F::audioUnit), { { 2, 2 } }, {} },
        { "ZarqVantrelStereo", deliverable<Vantrel>("Zarq Vantrel Stereo", "ZQVS", F::vst), { { 2, 2 } }, {} },
        { "ZarqKaleida", deliverable<Kaleida>("Zarq Kaleida", "ZQKL", F::vst, 1), { { 1, 2 }, { 1, 1 } }, {} },
        { "ZarqKaleidaStereo", deliverable<Kaleida>("Zarq Kaleida Stereo", "ZKLS", F::vst), { { 2, 2 } }, {} },
        // Factory rows 8 to 15 add 12 dB (4 times); in reject mode (rows 10, 11) the two cascades'
        // outputs add, and their ringing at the edges peaks at about 9.
        { "ZarqLumeriaStereo", deliverable<Lumeria>("Zarq Lumeria Stereo", "ZLus", F::vst), { { 2, 2 } }, {}, 16.0f },
        { "ZarqVantrelMono", deliverable<VantrelMono>("Zarq Vantrel Mono", "VanM", F::audioUnit, 1), { { 1, 2 }, { 2, 2 }, { 1, 1 } }, {} },
        // A phase request fades the voices out and in over one block each, by design, and is no
        // part of a state; the chunk's sound blocks say whether the capture is held. Center moves
        // Begin and End.
        { "ZarqStilmo", deliverable<Stilmo>("Zarq Stilmo", "ZQSm", F::vst, 1), { { 1, 2 }, { 1, 1 } },
          { "Reset phases", "Random phases" }, 8.0f, "Center", {}, { "Stilmo", "Reset phases", "Random phases" } },
        { "ZarqStilmoStereo", deliverable<Stilmo>("Zarq Stilmo Stereo", "ZSms", F::vst), { { 2, 2 } },
          { "Reset phases", "Random phases" }, 8.0f, "Center", {}, { "Stilmo", "Reset phases", "Random phases" } },
    };
    return factories;
}
} // namespace zarqtest
