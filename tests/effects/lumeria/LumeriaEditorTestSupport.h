#pragma once

#include "LumeriaComponent.h"
#include "LumeriaParameters.h"
#include "TickedLumeria.h"

#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "editor/MyPanelEditor.h"

#include <string>
#include <vector>

namespace zarqtest
{
using LumeriaEditor = MyPanelEditor<LumeriaComponent>;

/** Lumeria recording, in one list and in order, the change gestures ("begin 5", "end 5"), the
    writes while `recordWrites` is on ("set 5 0.25") and the tempo steps ("inc 2") it is told
    about. The tests step interpolation and agitation by hand: the agitator thread does nothing. */
class RecordingLumeria : public TickedLumeria
{
public:
    ~RecordingLumeria() override { stopBackgroundActivity(); }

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
            log.push_back("set " + std::to_string(index) + " " + juce::String(value, 4).toStdString());
        TickedLumeria::setIndexedParameter(index, value);
    }
    void SetPreset(long preset, long mode) override
    {
        log.push_back("preset " + std::to_string(preset) + " " + std::to_string(mode));
        TickedLumeria::SetPreset(preset, mode);
    }
    void StopInterpolation() override
    {
        log.push_back("stop");
        TickedLumeria::StopInterpolation();
    }
    void IncSync(int index) override
    {
        log.push_back("inc " + std::to_string(index));
        MyEffect::IncSync(index);
    }
    void DecSync(int index) override
    {
        log.push_back("dec " + std::to_string(index));
        MyEffect::DecSync(index);
    }

    /** The entries of `log` on parameter `index`, in order. */
    std::vector<std::string> entriesOn(int index) const
    {
        const auto suffix = " " + std::to_string(index);
        std::vector<std::string> found;
        for (const auto& entry : log)
        {
            const auto space = entry.find(' ');
            const auto number = entry.substr(space + 1, entry.find(' ', space + 1) - space - 1);
            if (number == std::to_string(index))
                found.push_back(entry);
        }
        return found;
    }
    /** The gestures only, without the writes. */
    std::vector<std::string> gestures() const
    {
        std::vector<std::string> g;
        for (const auto& entry : log)
            if (entry.rfind("begin ", 0) == 0 || entry.rfind("end ", 0) == 0)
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

    std::vector<std::string> log;
    bool recordWrites = false;
};

/** An open Lumeria editor on a recording effect, its log emptied of what opening wrote. */
struct LumeriaEditorTest : OpenEditorFixture<RecordingLumeria, LumeriaEditor, &RecordingLumeria::log>
{
};
} // namespace zarqtest
