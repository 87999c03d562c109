// The Kaleida editor's cost on the message thread, under a display (xvfb-run):
// - KaleidaEditorOpen: from createEditor to the first complete paint of the window.
// - KaleidaEditorWithAudio: the share of one core that an open editor adds while audio runs at
//   the pace of a 48 kHz device with short fragments, so that both fragment views take new values
//   and repaint at nearly every 50 ms tick: process CPU time over wall time with the editor open,
//   minus the same without it.
// - KaleidaEditorIdleRefresh: one refresh and one tick of an open editor when nothing changed
//   (flag reads, two fragment queries, no repaint).

#include "Kaleida.h"
#include "KaleidaComponent.h"
#include "KaleidaParameters.h"
#include "EditorBenchSupport.h"

#include "editor/MyPanelEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo kaleidaStereoInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Kaleida Stereo";
    info.code = fourCharCode("ZKLS");
    info.maxInputChannels = 2;
    return info;
}

void KaleidaEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Kaleida effect(kaleidaStereoInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(KaleidaEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void KaleidaEditorWithAudio(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] {
        auto effect = std::make_unique<Kaleida>(kaleidaStereoInfo());
        // Short, dense fragments: a new one on show at nearly every tick.
        effect->setParameterNotifyingHost(KaleidaParam::fragment, 0.05f);
        effect->setParameterNotifyingHost(KaleidaParam::density, 1.0f);
        return effect;
    };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(KaleidaEditorWithAudio)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

void KaleidaEditorIdleRefresh(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Kaleida effect(kaleidaStereoInfo());
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    auto* panelEditor = dynamic_cast<MyPanelEditor<KaleidaComponent>*>(editor.get());
    if (panelEditor == nullptr)
    {
        state.SkipWithError("no Kaleida editor");
        return;
    }
    panelEditor->updateParametersFromFilter();
    panelEditor->timerCallback();
    for (auto _ : state)
    {
        panelEditor->updateParametersFromFilter();
        panelEditor->timerCallback();
    }
    editor.reset();
}
BENCHMARK(KaleidaEditorIdleRefresh)->Unit(benchmark::kMicrosecond);
} // namespace
