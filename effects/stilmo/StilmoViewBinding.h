#pragma once

#include "editor/MyParameterBinding.h"

class StilmoView;

/** The waveform view on the loop's Begin, End, Center and Duration. The view's window follows
    Begin and End whenever any of the four changed; the view's change messages edit Center and
    Duration: code 2 opens the change gesture on both and writes them, 0 writes Center then
    Duration, -2 closes both gestures and writes nothing. The view shows no host highlight and
    answers no parameter to the host's query (its labels do). */
class StilmoViewBinding : public MyParameterBinding,
                          private juce::ChangeListener
{
public:
    StilmoViewBinding(MyEditor& editor, StilmoView& view, int begin, int end, int center, int duration);
    ~StilmoViewBinding() override;

    std::vector<int> getRefreshIndices() const override { return { begin, end, center, duration }; }
    void refresh() override;

private:
    void showHighlight(bool, short) override {}
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void writeWindow() const;

    StilmoView& view;
    const int begin, end, center, duration;
};
