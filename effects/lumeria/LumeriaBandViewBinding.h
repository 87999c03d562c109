#pragma once

#include "MyLumeriaView.h"

#include "editor/MyParameterBinding.h"

/** Feeds a band view from the effect: the Low and High edges (normalised values, as fractions of
    the view's width) and the Pass/Reject switch (reject when not 0). A changed flag on any of the
    three refreshes the view, which repaints only when the band really moved. The view sends
    nothing back, takes no highlight and answers no host query. Message thread only. */
class LumeriaBandViewBinding : public MyParameterBinding
{
public:
    LumeriaBandViewBinding(MyEditor& editor, MyLumeriaView& view, int lowIndex, int highIndex, int rejectIndex);

    std::vector<int> getRefreshIndices() const override { return { lowIndex, highIndex, rejectIndex }; }
    void refresh() override;

private:
    void showHighlight(bool, short) override {}

    MyLumeriaView& view;
    const int lowIndex;
    const int highIndex;
    const int rejectIndex;
};
