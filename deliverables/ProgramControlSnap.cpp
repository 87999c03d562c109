// Linked into every VST3 bundle. JUCE's VST3 adapter adds a program control to the plug-in's
// parameters and keeps whatever value a host writes there: a write anywhere within a program's
// share of 0..1 selects that program (or keeps it, when it plays already), and the control goes on
// reading the written value. A host that reads it back holds a value no saved state gives back
// (a restore sets the program's own value), and strict hosts report the program as not restored.
//
// Every value a controller parameter takes is announced through the VST3 SDK's update handler
// (FObject::changed), after the value is stored. The bundle installs its own handler, which finds
// the program control's announcements and snaps its value to the selected program's own,
// k / (programs - 1): the control asks its processor for the current program as it takes the
// snapped value, which names the processor (Vst3ProgramControl::programAsked), and that processor
// tells the host. Nothing else about the program changes: the snapped value selects the program
// that plays already. Every other announcement goes on as without a handler.

#include <juce_core/juce_core.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include "Vst3ProgramControl.h"

#include <cmath>

namespace
{
using namespace Steinberg;

class ProgramControlSnap final : public IUpdateHandler
{
public:
    ProgramControlSnap()
    {
        // No code the bundle compiles installs a handler of its own (the SDK's own one comes
        // with controller classes JUCE does not use).
        jassert(FObject::getUpdateHandler() == nullptr);
        FObject::setUpdateHandler(this);
    }

    ~ProgramControlSnap()
    {
        if (FObject::getUpdateHandler() == this)
            FObject::setUpdateHandler(nullptr);
    }

    tresult PLUGIN_API triggerUpdates(FUnknown* object, int32 message) override
    {
        auto* changed = FObject::unknownToObject(object);
        if (auto* parameter = FCast<Vst::Parameter>(changed);
            parameter != nullptr && (parameter->getInfo().flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            snapToProgram(*parameter);
        else if (changed != nullptr)
            changed->updateDone(message);
        return kResultOk;
    }

    tresult PLUGIN_API deferUpdates(FUnknown* object, int32 message) override
    {
        if (auto* changed = FObject::unknownToObject(object))
            changed->updateDone(message);
        return kResultOk;
    }

    // Nobody in the bundle registers dependents, and FObject ignores them without a handler.
    tresult PLUGIN_API addDependent(FUnknown*, IDependent*) override { return kNotImplemented; }
    tresult PLUGIN_API removeDependent(FUnknown*, IDependent*) override { return kNotImplemented; }

    // A static object of the bundle's: no reference counting.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual(iid, IUpdateHandler::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
        {
            *obj = static_cast<IUpdateHandler*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    static void snapToProgram(Vst::Parameter& control)
    {
        // The control's own mapping: the program its value selects, and that program's value.
        // Hosts keep single-precision copies: a value within that precision is the program's own
        // (and the host's echo of the snapped value ends here).
        const auto written = control.getNormalized();
        const auto own = control.toNormalized(control.toPlain(written));
        if (std::abs(own - written) <= 1.0e-6)
            return;
        // Taking the value the control announces again, with its own value: this handler
        // returns at once then.
        Vst3ProgramControl::takeLastAsked();
        control.setNormalized(own);
        if (auto* asked = Vst3ProgramControl::takeLastAsked())
            asked->reportValue(own);
    }
};

ProgramControlSnap snap;
} // namespace
