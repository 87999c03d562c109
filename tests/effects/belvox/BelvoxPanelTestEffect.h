#pragma once

#include "Belvox.h"
#include "BelvoxComponent.h"

#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "editor/MyPanelEditor.h"

#include <memory>
#include <string>
#include <vector>

namespace zarqtest
{
using BelvoxEditor = MyPanelEditor<BelvoxComponent>;

/** Belvox as the panel tests drive it: it records the change gestures and the writes it is told
    about, in order, and its agitator thread does nothing (the tests step what they need). */
class BelvoxPanelTestEffect : public PanelRecording<Belvox>
{
public:
    BelvoxPanelTestEffect() : PanelRecording<Belvox>(info(DeliverableInfo::Format::vst)) {}
    explicit BelvoxPanelTestEffect(DeliverableInfo::Format format) : PanelRecording<Belvox>(info(format)) {}
    ~BelvoxPanelTestEffect() override { stopBackgroundActivity(); }

    std::unique_ptr<BelvoxEditor> openEditor() { return openEditorOf<BelvoxEditor>(*this); }

private:
    static DeliverableInfo info(DeliverableInfo::Format format)
    {
        DeliverableInfo i;
        i.name = format == DeliverableInfo::Format::standalone ? "Zarq Belvox" : "Zarq Belvox Stereo";
        i.code = fourCharCode(format == DeliverableInfo::Format::standalone ? "Belv" : "ZQFs");
        i.format = format;
        return i;
    }
};
} // namespace zarqtest
