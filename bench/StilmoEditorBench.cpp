// The Stilmo editor's cost on the message thread, under a display (xvfb-run):
// - StilmoEditorOpen: from createEditor to the first complete paint of the window.
// - StilmoEditorWithAudio: the share of one core that an open editor adds while the effect
//   records audio at the pace of a 48 kHz device, so that the waveform view redraws its
//   1024-point envelope at every 50 ms tick: process CPU time over wall time with the editor
//   open, minus the same without it.
// - StilmoEditorIdle: the same share with the effect prepared and no audio: nothing on show moves.
// - StilmoEditorTick: one editor tick of an open editor while recording, the view's repaint
//   included (new envelope at every tick): the editor's own part of StilmoEditorWithAudio's
//   share, without its noise.

#include "Stilmo.h"
#include "StilmoView.h"
#include "EditorBenchSupport.h"

#include "engine/MyEditorTimerHook.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo stilmoEditorBenchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Stilmo Stereo";
    info.code = fourCharCode("ZSms");
    return info;
}

void StilmoEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Stilmo effect(stilmoEditorBenchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(StilmoEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void StilmoEditorWithAudio(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    // Recording (not held): the envelope moves at every tick.
    const auto makeEffect = [] { return std::make_unique<Stilmo>(stilmoEditorBenchInfo()); };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(StilmoEditorWithAudio)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

/** The waveform view inside `parent`, or null. */
StilmoView* findView(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* view = dynamic_cast<StilmoView*>(child))
            return view;
        if (auto* view = findView(*child))
            return view;
    }
    return nullptr;
}

void StilmoEditorIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] { return std::make_unique<Stilmo>(stilmoEditorBenchInfo()); };
    measureEditorCpu(state, makeEffect, Audio::preparedOnly);
}
BENCHMARK(StilmoEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

void StilmoEditorTick(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Stilmo effect(stilmoEditorBenchInfo());
    effect.prepareToPlay(48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    auto* tick = dynamic_cast<MyEditorTimerHook*>(editor.get());
    auto* view = findView(*editor);
    if (tick == nullptr || view == nullptr)
    {
        state.SkipWithError("no Stilmo editor");
        return;
    }
    showAndPaint(*editor);
    // Past the view's re-layout pause, which holds back its repaints.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);

    // A tick's worth of noise (5 blocks of 512 frames at 48 kHz) between ticks, untimed.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    juce::Random random(1);
    const auto record = [&] {
        for (int block = 0; block < 5; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(ch, i, 0.3f * (random.nextFloat() - 0.5f));
            effect.processBlock(buffer, midi);
        }
    };
    // What the window's peer does with a repainted view: clears its part of the window's
    // picture, then paints the view and what it covers.
    juce::Image window(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    const auto area = view->getBoundsInParent();
    record();
    for (auto _ : state)
    {
        state.PauseTiming();
        record();
        state.ResumeTiming();
        tick->timerCallback();
        // The envelope moved: the view repaints at every tick.
        window.clear(area);
        juce::Graphics g(window);
        g.reduceClipRegion(area);
        g.setOrigin(area.getPosition());
        view->paintEntireComponent(g, true);
    }
    editor.reset();
    effect.releaseResources();
}
BENCHMARK(StilmoEditorTick)->Unit(benchmark::kMicrosecond);
} // namespace
