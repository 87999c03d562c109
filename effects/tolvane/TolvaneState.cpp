#include "TolvaneState.h"

#include "Tolvane.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"
#include "engine/StateChunk.h"
#include "engine/StateRepair.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr int kUsedSyncControls = TolvaneParam::count; // records 51..79 are reserved: carried, never swapped
constexpr int32_t kLastPresetState = 3;

void swapWord(void* word) noexcept
{
    MyEffect::SwapWords(word, 1);
}

/** The agitation values, in the order both records keep them apart from InterSpeed. */
template <class Record>
void swapAgitationValues(Record& r) noexcept
{
    swapWord(&r.agitationAmplitude1);
    swapWord(&r.agitationSpeed1);
    swapWord(&r.agitation);
    MyEffect::SwapWords(r.agitationAmplitudes234, 3);
    MyEffect::SwapWords(r.agitationSpeeds234, 3);
    MyEffect::SwapWords(r.selectors, TolvanePreset::numSelectors);
}

/** A normalised value of a record: non-finite is refused, anything else clamped to 0..1. */
bool sanitiseValue(float& v) noexcept
{
    if (! std::isfinite(v))
        return false;
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return true;
}

bool sanitiseValues(float* values, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (! sanitiseValue(values[i]))
            return false;
    return true;
}

template <class Record>
bool sanitiseCommonValues(Record& r) noexcept
{
    return sanitiseValues(r.parameters, TolvanePreset::numParameters) && sanitiseValue(r.interSpeed)
           && sanitiseValue(r.agitationAmplitude1) && sanitiseValue(r.agitationSpeed1) && sanitiseValue(r.agitation)
           && sanitiseValues(r.agitationAmplitudes234, 3) && sanitiseValues(r.agitationSpeeds234, 3)
           && sanitiseValues(r.selectors, TolvanePreset::numSelectors);
}

/** A tempo-sync table the engine would have to repair was not written by any writer. */
bool syncControlsValid(const SyncControl* table) noexcept
{
    for (int i = 0; i < kUsedSyncControls; ++i)
    {
        SyncControl copy;
        std::memcpy(&copy, table + i, sizeof(copy));
        if (repairSyncControl(copy))
            return false;
    }
    return true;
}

bool editorSideValid(int32_t side) noexcept
{
    return side >= 0 && side <= TolvaneState::largestEditorSide;
}

template <class Record>
void upgradeRecord(Record& r) noexcept
{
    for (int g = 0; g < 3; ++g)
    {
        r.agitationAmplitudes234[g] = 0.0f;
        r.agitationSpeeds234[g] = 0.0f;
    }
    for (int i : { TolvaneParam::agitation2Ampl, TolvaneParam::agitation3Ampl, TolvaneParam::agitation4Ampl })
        initSyncControl(r.syncControls[i]);
    for (int i : { TolvaneParam::agitation2Speed, TolvaneParam::agitation3Speed, TolvaneParam::agitation4Speed })
    {
        initSyncControl(r.syncControls[i]);
        r.syncControls[i].able = true;
    }
    r.syncControls[TolvaneParam::agitation1Speed].able = true;
}

/** Copies of the held programs, so that whatever a conversion does not write keeps its value. */
std::vector<TolvaneProgram> copiesOf(const TolvaneProgram* held, int count)
{
    return std::vector<TolvaneProgram>(held, held + count);
}

/** Header and program block of a block chunk; the records are copied out and made host order. */
bool parseBlockChunk(const void* data, int size, std::initializer_list<uint32_t> accepted, int count,
                     TolvaneState::Parsed& parsed)
{
    ParsedStateChunk chunk;
    if (! parseStateChunk(data, (size_t) size, accepted, (size_t) count * TolvaneState::programBytes,
                          TolvaneState::bindingBytes, chunk))
        return false;

    for (int i = 0; i < count; ++i)
    {
        auto& program = parsed.programs[(size_t) i];
        std::memcpy(static_cast<void*>(&program), chunk.records + (size_t) i * TolvaneState::programBytes,
                    TolvaneState::programBytes);
        program.SwapToHost();
        if (chunk.header.version == kOldestStateVersion)
            TolvaneState::upgradeFromVersion102(program);
    }
    parsed.bindings = chunk.bindings;
    return true;
}

bool sanitiseAll(TolvaneState::Parsed& parsed) noexcept
{
    for (auto& program : parsed.programs)
        if (! TolvaneState::sanitise(program))
            return false;
    return true;
}

/** The editor size is unscaled; the open editor shows it times its zoom. */
void resizeEditor(MyEditor& editor, int32_t width, int32_t height)
{
    const float scale = editor.getScale();
    editor.setSize((int) ((float) width * scale), (int) ((float) height * scale));
}
} // namespace

//==================================================================================================
// Byte order of the records

void TolvaneState::presetToBig(TolvanePreset& p) noexcept
{
    swapWord(&p.state);
    MyEffect::SwapWords(p.parameters, TolvanePreset::numParameters);
    swapWord(&p.interSpeed);
    swapAgitationValues(p);
    MyEffect::SwapSyncControlToBig(p.syncControls, kUsedSyncControls);
}

void TolvaneState::presetToHost(TolvanePreset& p) noexcept
{
    swapWord(&p.state);
    MyEffect::SwapWords(p.parameters, TolvanePreset::numParameters);
    swapWord(&p.interSpeed);
    swapAgitationValues(p);
    MyEffect::SwapSyncControlToHost(p.syncControls, kUsedSyncControls);
}

void TolvaneProgram::SwapToBig()
{
    // The state word stays in host order, as it always was.
    MyEffect::SwapWords(parameters, numParameters);
    swapWord(&superSlider);
    swapWord(&interSpeed);
    swapAgitationValues(*this);
    MyEffect::SwapSuperConfigToBig(superStates);
    MyEffect::SwapSyncControlToBig(syncControls, kUsedSyncControls);
    for (auto& preset : presets)
        TolvaneState::presetToBig(preset);
    swapWord(&editorWidth);
    swapWord(&editorHeight);
}

void TolvaneProgram::SwapToHost()
{
    // A stored editor width of 1..9999 read as it is says the record is in host order already.
    if (editorWidth >= 1 && editorWidth <= TolvaneState::largestEditorSide)
        return;

    MyEffect::SwapWords(parameters, numParameters);
    swapWord(&superSlider);
    swapWord(&interSpeed);
    swapAgitationValues(*this);
    MyEffect::SwapSuperConfigToHost(superStates);
    MyEffect::SwapSyncControlToHost(syncControls, kUsedSyncControls);
    for (auto& preset : presets)
        TolvaneState::presetToHost(preset);
    swapWord(&editorWidth);
    swapWord(&editorHeight);
}

//==================================================================================================
// Upgrade and checks

void TolvaneState::upgradeFromVersion102(TolvaneProgram& program) noexcept
{
    upgradeRecord(program);
    for (auto& preset : program.presets)
        upgradeRecord(preset);
}

bool TolvaneState::sanitise(TolvaneProgram& program) noexcept
{
    if (! sanitiseCommonValues(program) || ! sanitiseValue(program.superSlider))
        return false;
    if (program.loadSpeed > 1 || ! syncControlsValid(program.syncControls))
        return false;

    int32_t cells[TolvaneProgram::numSuperStates];
    std::memcpy(cells, program.superStates, sizeof(cells));
    if (repairSuperCells(cells))
        return false;

    if (std::memchr(program.name, 0, sizeof(program.name)) == nullptr)
        return false;
    if (! editorSideValid(program.editorWidth) || ! editorSideValid(program.editorHeight))
        return false;

    for (auto& preset : program.presets)
    {
        if (preset.state < 0 || preset.state > kLastPresetState)
            return false;
        if (! sanitiseCommonValues(preset) || ! syncControlsValid(preset.syncControls))
            return false;
    }
    return true;
}

bool TolvaneState::isValid(const TolvaneProgram& program)
{
    auto copy = std::make_unique<TolvaneProgram>(program);
    return sanitise(*copy) && std::memcmp(copy.get(), &program, sizeof(program)) == 0;
}

//==================================================================================================
// Parsing and writing

bool TolvaneState::parseCurrentProgram(const void* data, int size, const TolvaneProgram& held, MyEditor* editor,
                                       Parsed& out)
{
    if (data == nullptr || size <= 0)
        return false;

    Parsed parsed;
    parsed.programs = copiesOf(&held, 1);

    // A record of the previous generation has no header; it is known by its size alone.
    if (size == oldProgramBytes)
    {
        TolvaneOldProgram old;
        std::memcpy(&old, data, sizeof(old));
        ConvertAndSwapProgram(&parsed.programs[0], &old, editor);
    }
    else if (! parseBlockChunk(data, size, { stereoCode, appCode, olderCode }, 1, parsed))
    {
        return false;
    }

    if (! sanitiseAll(parsed))
        return false;
    out = std::move(parsed);
    return true;
}

bool TolvaneState::parseWholeState(const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
                                   MyEditor* editor, Parsed& out)
{
    if (data == nullptr || size <= 0 || held == nullptr)
        return false;

    Parsed parsed;
    parsed.programs = copiesOf(held, numPrograms);

    if (size == oldWholeStateBytes)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (int i = 0; i < numPrograms; ++i)
        {
            TolvaneOldProgram old;
            std::memcpy(&old, bytes + (size_t) i * sizeof(old), sizeof(old));
            ConvertAndSwapProgram(&parsed.programs[(size_t) i], &old, editor);
        }
    }
    else if (! parseBlockChunk(data, size, { ownCode }, numPrograms, parsed))
    {
        return false;
    }

    if (! sanitiseAll(parsed))
        return false;
    out = std::move(parsed);
    return true;
}

void TolvaneState::writeChunk(juce::MemoryBlock& dest, uint32_t code, const TolvaneProgram* programs, int count,
                              const MidiBinding* bindings)
{
    if (programs == nullptr || count <= 0)
        return;

    auto big = copiesOf(programs, count);
    for (auto& program : big)
        program.SwapToBig();

    // A table that was never built is written as "no bindings".
    static const MidiBinding noBindings[TolvaneParam::count] {};
    writeStateChunk(dest, code, big.data(), (size_t) count * programBytes,
                    bindings != nullptr ? bindings : noBindings, bindingBytes);
}

//==================================================================================================
// The processor's side

void TolvaneState::write(Tolvane& effect, juce::MemoryBlock& dest, bool wholeState)
{
    auto& current = effect.currentProgramRecord();
    for (int k = 0; k < TolvaneProgram::numSuperStates; ++k)
        current.superStates[k] = (int32_t) effect.superStates[k];

    // A size the readers would refuse is stored as none, so that a saved state always loads.
    const bool sizeStorable = effect.editorWidth >= 0 && effect.editorWidth <= largestEditorSide
                              && effect.editorHeight >= 0 && effect.editorHeight <= largestEditorSide;
    current.editorWidth = sizeStorable ? (int32_t) effect.editorWidth : 0;
    current.editorHeight = sizeStorable ? (int32_t) effect.editorHeight : 0;

    const uint32_t code = effect.getDeliverable().code;
    if (wholeState)
        writeChunk(dest, code, effect.programs.get(), numPrograms, effect.midiBindings.get());
    else
        writeChunk(dest, code, &current, 1, effect.midiBindings.get());
}

void TolvaneState::read(Tolvane& effect, const void* data, int size, bool wholeState)
{
    auto* editor = dynamic_cast<MyEditor*>(effect.getActiveEditor());

    Parsed parsed;
    const bool accepted = wholeState ? parseWholeState(data, size, effect.getDeliverable().code,
                                                       effect.programs.get(), editor, parsed)
                                     : parseCurrentProgram(data, size, effect.currentProgramRecord(), editor, parsed);
    if (accepted)
        apply(effect, parsed, wholeState);
}

void TolvaneState::apply(Tolvane& effect, const Parsed& parsed, bool wholeState)
{
    // Nothing may step the current program's values while its record is replaced.
    effect.StopInterpolation();

    if (wholeState)
        std::copy(parsed.programs.begin(), parsed.programs.end(), effect.programs.get());
    else
        effect.currentProgramRecord() = parsed.programs.front();

    const auto& current = effect.currentProgramRecord();
    effect.editorWidth = current.editorWidth;
    effect.editorHeight = current.editorHeight;
    if (current.editorWidth != 0 && current.editorHeight != 0)
    {
        const int32_t width = current.editorWidth, height = current.editorHeight;
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            if (auto* editor = dynamic_cast<MyEditor*>(effect.getActiveEditor()))
                resizeEditor(*editor, width, height);
        }
        else if (auto* editor = dynamic_cast<MyEditor*>(effect.getActiveEditor()))
        {
            juce::Component::SafePointer<MyEditor> safeEditor(editor);
            juce::MessageManager::callAsync([safeEditor, width, height] {
                if (safeEditor != nullptr)
                    resizeEditor(*safeEditor, width, height);
            });
        }
    }

    if (parsed.bindings != nullptr)
        effect.setMidiInformation(const_cast<unsigned char*>(parsed.bindings));

    // What was restored is what plays: the current program goes to the signal path, the editor
    // and the host at once, SuperSlider included (without a morph, which would overwrite the
    // values just restored).
    effect.setCurrentProgram(effect.getCurrentProgram());
    effect.superSliderMorph = false;
    effect.setIndexedParameter(TolvaneParam::superSlider, effect.currentProgramRecord().superSlider);
    effect.superSliderMorph = true;

    for (int i = 0; i < TolvaneParam::count; ++i)
        effect.notifyHostOfParameterChange(i);
    effect.initAllParameterChanged(true);
    effect.setAgitationControlsChanged(true);
    effect.updateEditor();
}

bool TolvaneState::compare(Tolvane& effect, const void* data, int size)
{
    Parsed parsed;
    if (! parseCurrentProgram(data, size, effect.currentProgramRecord(), nullptr, parsed))
        return false;

    const auto& loaded = parsed.programs.front().parameters;
    const auto& held = effect.currentProgramRecord().parameters;
    for (int i = 0; i < TolvaneProgram::numParameters; ++i)
        if (! (loaded[i] == held[i]))
            return false;
    return true;
}

//==================================================================================================
// Tolvane's state operations

void Tolvane::getStateInformation(juce::MemoryBlock& dest)
{
    TolvaneState::write(*this, dest, true);
}

void Tolvane::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    TolvaneState::write(*this, dest, false);
}

void Tolvane::setStateInformation(const void* data, int size)
{
    TolvaneState::read(*this, data, size, true);
}

void Tolvane::setCurrentProgramStateInformation(const void* data, int size)
{
    TolvaneState::read(*this, data, size, false);
}

bool Tolvane::compareStateInformation(void* data, int size)
{
    return TolvaneState::compare(*this, data, size);
}

int Tolvane::getProgramSize()
{
    return (int) (sizeof(stateHeader) + TolvaneState::programBytes); // 21300
}

int Tolvane::getProgramID()
{
    return (int) TolvaneState::stereoCode;
}
