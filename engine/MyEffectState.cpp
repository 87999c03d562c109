// Byte order of the state chunk, the preset file and the chunk comparison helper.

#include "MyEffect.h"

#include "ByteSwap.h"
#include "MyEditorSizeHook.h"
#include "ZarqParameter.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kLargestPresetFileChunk = 104857600; // 100 MiB: a larger size word was written byte-reversed
constexpr uint32_t kFirstSwappedSuperCell = 17;         // cells hold -1..15; big-endian 1 reads 16777216
constexpr int32_t kFirstHostSyncCount = 1;
constexpr int32_t kLastHostSyncCount = 19;              // bar counts seen in host order; big-endian 1 reads 16777216

void swapSyncRecord(SyncControl& s) noexcept
{
    // only count and note: the two flag bytes and the spare bytes keep their order
    swapWordsInPlace(&s.count, 1);
    swapWordsInPlace(&s.note, 1);
}
} // namespace

uint32_t MyEffect::SwapLongToHost(uint32_t v) noexcept { return swapBytes32(v); }
uint32_t MyEffect::SwapLongToBig(uint32_t v) noexcept { return swapBytes32(v); }

float MyEffect::SwapFloatToHost(float v) noexcept
{
    swapWordsInPlace(&v, 1);
    return v;
}

float MyEffect::SwapFloatToBig(float v) noexcept
{
    swapWordsInPlace(&v, 1);
    return v;
}

void MyEffect::SwapWords(void* words, int count) noexcept
{
    if (words != nullptr && count > 0)
        swapWordsInPlace(words, (size_t) count);
}

void MyEffect::SwapHeaderToBig(stateHeader* header) noexcept
{
    SwapWords(header, 3);
}

void MyEffect::SwapHeaderToHost(stateHeader* header) noexcept
{
    // A header that does not match after the reversal either is refused by the reader.
    if (header != nullptr && header->magic != kStateMagic)
        SwapWords(header, 3);
}

void MyEffect::SwapSuperConfigToBig(int32_t* cells) noexcept
{
    SwapWords(cells, 8);
}

void MyEffect::SwapSuperConfigToHost(int32_t* cells) noexcept
{
    if (cells == nullptr)
        return;

    bool otherOrder = false;
    for (int k = 0; k < 8; ++k)
    {
        uint32_t v;
        std::memcpy(&v, cells + k, sizeof(v));
        // -1 (empty) reads the same in both orders and says nothing about the order
        if (v >= kFirstSwappedSuperCell && v != 0xFFFFFFFFu)
            otherOrder = true;
    }

    if (otherOrder)
        SwapWords(cells, 8);
}

void MyEffect::SwapSyncControlToBig(SyncControl* table, int n) noexcept
{
    for (int i = 0; table != nullptr && i < n; ++i)
        swapSyncRecord(table[i]);
}

void MyEffect::SwapSyncControlToHost(SyncControl* table, int n) noexcept
{
    if (table == nullptr || n <= 0)
        return;

    int32_t firstCount;
    std::memcpy(&firstCount, &table[0].count, sizeof(firstCount));
    if (firstCount >= kFirstHostSyncCount && firstCount <= kLastHostSyncCount)
        return;

    SwapSyncControlToBig(table, n);
}

bool MyEffect::compareValue(float a, float b, float tolerance) noexcept
{
    return std::fabs(a - b) < tolerance;
}

//==================================================================================================
// Preset file: program id and chunk size (4 bytes each, host order), then a current-program chunk.

void MyEffect::saveSelf(juce::FileOutputStream* stream)
{
    if (stream == nullptr)
        return;

    const uint32_t id = (uint32_t) getProgramID();
    const uint32_t placeholder = 0;
    stream->write(&id, sizeof(id));
    stream->write(&placeholder, sizeof(placeholder));

    juce::MemoryBlock chunk;
    getCurrentProgramStateInformation(chunk);
    if (chunk.getSize() > 0)
        stream->write(chunk.getData(), chunk.getSize());

    if (stream->setPosition(4))
    {
        const uint32_t size = (uint32_t) chunk.getSize();
        stream->write(&size, sizeof(size));
    }
    stream->flush();
}

void MyEffect::loadSelf(juce::FileInputStream* stream)
{
    if (stream == nullptr || stream->failedToOpen())
        return;

    uint32_t id = 0, size = 0;
    if (stream->read(&id, sizeof(id)) != (int) sizeof(id) || stream->read(&size, sizeof(size)) != (int) sizeof(size))
        return;

    // Both words were written in the other byte order. The id is not compared with anything: the
    // chunk's own header decides whether it is used.
    if (size > kLargestPresetFileChunk)
    {
        id = swapBytes32(id);
        size = swapBytes32(size);
        if (size > kLargestPresetFileChunk)
            return;
    }
    juce::ignoreUnused(id);

    // never more than the file holds
    const int64_t available = stream->getTotalLength() - stream->getPosition();
    if (available <= 0 || size == 0)
        return;
    const size_t wanted = (size_t) std::min<int64_t>((int64_t) size, available);

    juce::HeapBlock<char> buffer(wanted);
    const int got = stream->read(buffer.get(), wanted);
    if (got > 0)
        setCurrentProgramStateInformation(buffer.get(), got);
}

//==================================================================================================
// State chunk from the effect's records (StateFormat)

void* MyEffect::getProgramRecord(int n)
{
    const auto* format = getStateFormat();
    auto* first = static_cast<uint8_t*>(getProgramRecords());
    if (format == nullptr || first == nullptr || n < 0 || n >= format->numPrograms)
        return nullptr;
    return first + (size_t) n * format->programBytes();
}

std::vector<uint8_t> MyEffect::snapshotPrograms(int first, int count)
{
    const auto* format = getStateFormat();
    const auto* start = static_cast<const uint8_t*>(getProgramRecord(first));
    if (format == nullptr || start == nullptr || first + count > format->numPrograms)
        return {};
    // The interpolation and agitation steps write into the current record; a copy taken while
    // they are held off is whole (both steps only try these locks).
    const juce::ScopedLock interpolationHold(interpolationLock);
    const juce::ScopedLock agitationHold(agitationLock);
    return std::vector<uint8_t>(start, start + format->programBytes() * (size_t) count);
}

void MyEffect::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (auto* editor = dynamic_cast<MyEditorSizeHook*>(getActiveEditor()))
        editor->getRequestedEditorSize(width, height);
}

void MyEffect::showRestoredEditorSize(int32_t width, int32_t height)
{
    if (auto* editor = dynamic_cast<MyEditorSizeHook*>(getActiveEditor()))
        editor->showRestoredEditorSize(width, height);
}

void MyEffect::writeStateRecords(juce::MemoryBlock& dest, StateScope scope)
{
    const auto* format = getStateFormat();
    auto* current = static_cast<uint8_t*>(getProgramRecord(currentProgram));
    if (format == nullptr || current == nullptr)
        return;

    const bool whole = scope == StateScope::wholeState;
    auto records = snapshotPrograms(whole ? 0 : currentProgram, whole ? format->numPrograms : 1);
    if (records.empty())
        return;
    // The engine's state goes into the written copy of the current program, and into the record.
    uint8_t* written = records.data() + (whole ? (size_t) currentProgram * format->programBytes() : 0);

    if (format->superCellsOffset != StateFormat::none)
    {
        int32_t cells[8];
        for (int k = 0; k < 8; ++k)
            cells[k] = (int32_t) superStates[k];
        std::memcpy(written + format->superCellsOffset, cells, sizeof(cells));
        std::memcpy(current + format->superCellsOffset, cells, sizeof(cells));
    }

    // A size the readers would refuse is stored as none, so that a saved state always loads.
    if (format->editorWidthOffset != StateFormat::none && format->editorHeightOffset != StateFormat::none)
    {
        const int64_t largest = format->largestEditorSide;
        const bool storable = editorWidth >= 0 && editorWidth <= largest && editorHeight >= 0 && editorHeight <= largest;
        const int32_t width = storable ? (int32_t) editorWidth : 0;
        const int32_t height = storable ? (int32_t) editorHeight : 0;
        for (auto* record : { written, current })
        {
            std::memcpy(record + format->editorWidthOffset, &width, sizeof(width));
            std::memcpy(record + format->editorHeightOffset, &height, sizeof(height));
        }
    }

    writeState(*format, scope, dest, deliverable.code, records.data(), whole ? format->numPrograms : 1,
               midiBindings.get(), currentProgram,
               [this, scope](myMemoryBlock& writer) { appendEffectStateBlocks(writer, scope); });
}

void MyEffect::appendEffectStateBlocks(myMemoryBlock&, StateScope)
{
}

bool MyEffect::readStateRecords(const void* data, int size, StateScope scope)
{
    const auto* format = getStateFormat();
    if (format == nullptr)
        return false;

    int32_t width = 0, height = 0;
    getRequestedEditorSize(width, height);

    const bool whole = scope == StateScope::wholeState;
    const auto held = snapshotPrograms(whole ? 0 : currentProgram, whole ? format->numPrograms : 1);
    ParsedState parsed;
    if (held.empty() || ! parseState(*format, scope, data, size, deliverable.code, held.data(), width, height, parsed))
        return false;

    applyState(parsed, scope);
    return true;
}

bool MyEffect::compareStateRecords(const void* data, int size)
{
    const auto* format = getStateFormat();
    const auto current = snapshotPrograms(currentProgram, 1);
    if (format == nullptr || current.empty())
        return false;

    ParsedState parsed;
    return parseState(*format, StateScope::currentProgram, data, size, deliverable.code, current.data(), 0, 0, parsed)
           && recordValuesEqual(*format->program, parsed.record(0), current.data());
}

void MyEffect::applyState(const ParsedState& parsed, StateScope scope)
{
    const auto* format = getStateFormat();
    if (format == nullptr || parsed.count <= 0)
        return;
    const size_t recordBytes = format->programBytes();

    {
        // The interpolation and agitation steps write into the current program's record; neither
        // may run while it is replaced and applied (both only try these locks).
        const juce::ScopedLock interpolationHold(interpolationLock);
        const juce::ScopedLock agitationHold(agitationLock);
        StopInterpolation();

        if (scope == StateScope::wholeState)
            std::memcpy(getProgramRecords(), parsed.records.data(), recordBytes * (size_t) format->numPrograms);
        else
            std::memcpy(getProgramRecord(currentProgram), parsed.record(0), recordBytes);

        const int program = parsed.currentProgram >= 0 ? parsed.currentProgram : currentProgram;
        const auto* record = static_cast<const uint8_t*>(getProgramRecord(program));

        if (format->editorWidthOffset != StateFormat::none && format->editorHeightOffset != StateFormat::none)
        {
            int32_t width, height;
            std::memcpy(&width, record + format->editorWidthOffset, sizeof(width));
            std::memcpy(&height, record + format->editorHeightOffset, sizeof(height));
            editorWidth = width;
            editorHeight = height;
            if (width != 0 && height != 0)
                showRestoredEditorSize(width, height);
        }

        if (parsed.bindings != nullptr)
            setMidiInformation(const_cast<unsigned char*>(parsed.bindings));

        // What was restored is what plays: the current program goes to the signal path, the
        // editor and the host at once, the super slider included (without a morph, which would
        // overwrite the values just restored).
        // Already current: selecting it must not store the engine's slots into the record that
        // was just restored.
        currentProgram = program;
        selectProgram(program);
        if (const auto* values = getProgramValues())
        {
            for (const auto& v : values->values)
            {
                if (! isSuperSlider(v.parameter))
                    continue;
                superSliderMorph = false;
                setIndexedParameter(v.parameter, values->read(record, false, v));
                superSliderMorph = true;
            }
        }

        // Still held: the steps' setters mark changed values too. Values told the host before
        // are no longer the effect's to recognise.
        for (int i = 0; i < getMyNumParameters(); ++i)
        {
            if (auto* zarq = dynamic_cast<ZarqParameter*>(getParameters()[i]))
                zarq->forgetToldHost();
            notifyHostOfParameterChange(i);
        }
        initAllParameterChanged(true);
        setAgitationControlsChanged(true);
        updateEditor();
    }
}
