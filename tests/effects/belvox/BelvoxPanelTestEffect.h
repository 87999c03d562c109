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
class BelvoxPanelTestEffect : public Belvox
{
public:
    BelvoxPanelTestEffect() : Belvox(info(DeliverableInfo::Format::vst)) {}
    explicit BelvoxPanelTestEffect(DeliverableInfo::Format format) : Belvox(info(format)) {}
    // The most derived class stops the engine's threads before anything is torn down.
    ~BelvoxPanelTestEffect() override { stopBackgroundActivity(); }

    void threadCallback() override {}

    void beginParameterChangeGesture(int index) override
    {
        log.push_back("begin " + std::to_string(index));
        MyEffect::beginParameterChangeGesture(index);
    }
    void endParameterChangeGesture(int index) override
    {
        log.push_back("end " + std::to_string(index));
        MyEffect::endParameterChangeGesture(index);
    }
    void setIndexedParameter(int index, float value) override
    {
        if (recordWrites)
            log.push_back("set " + std::to_string(index));
        Belvox::setIndexedParameter(index, value);
    }

    /** The gestures only, without the writes. */
    std::vector<std::string> gestures() const
    {
        std::vector<std::string> g;
        for (const auto& entry : log)
            if (entry.rfind("set ", 0) != 0)
                g.push_back(entry);
        return g;
    }

    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < getMyNumParameters(); ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }

    std::unique_ptr<BelvoxEditor> openEditor() { return openEditorOf<BelvoxEditor>(*this); }

    std::vector<std::string> log;
    bool recordWrites = false;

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
