#include "Vst3ProgramControl.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

namespace
{
/** JUCE's VST3 adapter's ID of its program control ('prst'), with its default (not legacy)
    parameter IDs. */
constexpr Steinberg::Vst::ParamID programControlId = 0x70727374;
} // namespace

Vst3ProgramControl::~Vst3ProgramControl()
{
    if (handler != nullptr)
        handler->release();
}

void Vst3ProgramControl::setComponentHandler(Steinberg::FUnknown* given)
{
    Steinberg::Vst::IComponentHandler* queried = nullptr;
    if (given != nullptr
        && given->queryInterface(Steinberg::Vst::IComponentHandler_iid, reinterpret_cast<void**>(&queried))
               != Steinberg::kResultOk)
        queried = nullptr;
    if (handler != nullptr)
        handler->release();
    handler = queried;
    hostThread = queried != nullptr ? juce::Thread::getCurrentThreadId() : nullptr;
}

void Vst3ProgramControl::reportProgram(int program, int count)
{
    // The thread first: only there may the handler be read.
    if (hostThread.load() != juce::Thread::getCurrentThreadId() || handler == nullptr || count < 2)
        return;
    const auto value = (Steinberg::Vst::ParamValue) program / (Steinberg::Vst::ParamValue) (count - 1);
    handler->beginEdit(programControlId);
    handler->performEdit(programControlId, value);
    handler->endEdit(programControlId);
}
