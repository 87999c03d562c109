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
    writes while `recordWrites` is on ("set 5 0.2500"), the preset strip's calls ("preset 3 1",
    "stop") and the tempo steps ("inc 2") it is told about. The tests step interpolation and
    agitation by hand: the agitator thread does nothing. */
class RecordingLumeria : public ParameterLogRecording<TickedLumeria>
{
public:
    RecordingLumeria() { recordValues = true; }
    ~RecordingLumeria() override { stopBackgroundActivity(); }

    void threadCallback() override {}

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

    /** The entries of `log` on parameter `index` (gestures and writes), in order. */
    std::vector<std::string> entriesOn(int index) const
    {
        const auto number = std::to_string(index);
        std::vector<std::string> found;
        for (const auto& entry : log)
        {
            const auto space = entry.find(' ');
            if (space != std::string::npos && entry.substr(space + 1, entry.find(' ', space + 1) - space - 1) == number
                && (entry.rfind("begin ", 0) == 0 || entry.rfind("end ", 0) == 0 || entry.rfind("set ", 0) == 0))
                found.push_back(entry);
        }
        return found;
    }
};

/** An open Lumeria editor on a recording effect, its log emptied of what opening wrote. */
struct LumeriaEditorTest : OpenEditorFixture<RecordingLumeria, LumeriaEditor, &RecordingLumeria::log>
{
};
} // namespace zarqtest
