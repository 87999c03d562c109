/*
 * Reads and writes an effect's state chunk, driven only by its StateFormat. parseState starts from
 * a copy of the held programs, then either converts a chunk sized as whole old records or hands it
 * to readBlockChunk. readBlockChunk finds the header among the accepted codes, copies the records
 * out, swaps them to host order and runs the upgrade steps. Every record is then sanitised, and
 * only a full pass is moved into `out`. writeState swaps a copy of the records to big-endian and
 * appends the header, records, bindings, the effect's blocks and, for a whole state, the
 * current-program block.
 */
#include "StateReader.h"

#include "StateChunk.h"

#include <algorithm>
#include <cstring>

namespace
{
/** The codes a reader of `scope` takes. */
std::vector<uint32_t> acceptedCodes(const StateFormat& format, StateScope scope, uint32_t ownCode)
{
    // A whole state with wholeStateOwnCodeOnly takes the build's own code alone. Otherwise a copy
    // of currentProgramCodes is used, with the own code added only when it is not already listed,
    // so it never appears twice.
    if (scope == StateScope::wholeState && format.wholeStateOwnCodeOnly)
        return { ownCode };
    auto codes = format.currentProgramCodes;
    if (std::find(codes.begin(), codes.end(), ownCode) == codes.end())
        codes.push_back(ownCode);
    return codes;
}

bool readHeaderAmong(myMemoryBlock& reader, const std::vector<uint32_t>& codes, stateHeader& header)
{
    // readStateHeader takes a list; the codes are few, so each is tried in turn.
    for (uint32_t code : codes)
    {
        // Each try reads from a copy, so a failed check leaves `reader` at the chunk start for the
        // next code. With codes {A, B} and a chunk written with B, the A try fails and the B try
        // moves the reader past the header.
        myMemoryBlock attempt = reader;
        if (readStateHeader(attempt, { code }, header))
        {
            reader = attempt;
            return true;
        }
    }
    return false;
}

/** Records of the previous generation: big-endian, converted over the copies in `parsed`. */
void convertOldRecords(const StateFormat& format, const uint8_t* data, const int32_t editorWidth,
                       const int32_t editorHeight, ParsedState& parsed)
{
    const auto& old = format.oldGeneration;
    // Called only when the old layout and convert are set. Each old record is copied into one
    // reused scratch buffer, so the chunk itself is never modified. It is swapped to host order
    // there and converted onto the held copy, so fields that convert leaves alone keep their held
    // values.
    std::vector<uint8_t> scratch(old.layout->size);
    for (int n = 0; n < parsed.count; ++n)
    {
        std::memcpy(scratch.data(), data + (size_t) n * old.layout->size, old.layout->size);
        swapRecordToHost(*old.layout, scratch.data());
        old.convert(parsed.record(n), scratch.data(), editorWidth, editorHeight);
    }
}

/** Header, program block and bindings; the records are copied out, made host order and upgraded. */
bool readBlockChunk(const StateFormat& format, StateScope scope, const void* data, int size, uint32_t ownCode,
                    ParsedState& parsed)
{
    const size_t recordBytes = format.programBytes();
    myMemoryBlock reader;
    reader.setDataBlock(data, (int64_t) size);

    stateHeader header {};
    if (! readHeaderAmong(reader, acceptedCodes(format, scope, ownCode), header))
        return false;

    // The block must cover every record in scope, count times programBytes; a null result rejects
    // the chunk.
    const uint8_t* records = reader.getNextBlock((int64_t) (recordBytes * (size_t) parsed.count));
    if (records == nullptr)
        return false;
    // The binding block is optional. Without it, effectBlocks stays empty and currentProgram stays
    // -1, because the current-program block is only looked for after the bindings.
    parsed.bindings = reader.getNextBlock((int64_t) format.bindingBytes);
    // Copied before readCurrentProgramBlock moves the reader, so the effect's own blocks start at
    // this copy's next getNextBlock.
    if (parsed.bindings != nullptr)
        parsed.effectBlocks = reader;
    if (scope == StateScope::wholeState && parsed.bindings != nullptr
        && ! readCurrentProgramBlock(reader, format.numPrograms, parsed.currentProgram))
        return false;

    // The records are swapped in the vector, not in the chunk, which stays as it was read.
    std::memcpy(parsed.records.data(), records, recordBytes * (size_t) parsed.count);
    for (int n = 0; n < parsed.count; ++n)
    {
        swapRecordToHost(*format.program, parsed.record(n));
        // Steps run in listed order. A step applies when the chunk's version is at or below its
        // fromVersion: a version 102 chunk runs a step with fromVersion 102, while a 103 chunk
        // skips it.
        for (const auto& step : format.upgrades)
            if (header.version <= step.fromVersion)
                step.apply(parsed.record(n));
    }
    return true;
}
} // namespace

bool parseState(const StateFormat& format, StateScope scope, const void* data, int size, uint32_t ownCode,
                const void* held, int32_t editorWidth, int32_t editorHeight, ParsedState& out)
{
    if (format.program == nullptr || data == nullptr || size <= 0 || held == nullptr)
        return false;

    ParsedState parsed;
    // `held` must point to this many records of programBytes each.
    parsed.count = scope == StateScope::wholeState ? format.numPrograms : 1;
    const size_t recordBytes = format.programBytes();
    const auto* heldBytes = static_cast<const uint8_t*>(held);
    parsed.records.assign(heldBytes, heldBytes + recordBytes * (size_t) parsed.count);

    // A chunk of whole old records has no header; it is known by its size alone.
    const size_t oldBytes = format.oldProgramBytes();
    // Old records are recognised by size alone. With a 200-byte old record and 16 programs, only a
    // chunk of exactly 3200 bytes is converted; any other size goes to the block reader.
    if (oldBytes != 0 && format.oldGeneration.convert != nullptr && (size_t) size == oldBytes * (size_t) parsed.count)
        convertOldRecords(format, static_cast<const uint8_t*>(data), editorWidth, editorHeight, parsed);
    else if (! readBlockChunk(format, scope, data, size, ownCode, parsed))
        return false;

    // One rejected record fails the whole parse. Because parsed is moved only below, `out` is left
    // untouched on any failure.
    for (int n = 0; n < parsed.count; ++n)
        if (! sanitiseRecord(*format.program, parsed.record(n)))
            return false;

    out = std::move(parsed);
    return true;
}

void writeState(const StateFormat& format, StateScope scope, juce::MemoryBlock& dest, uint32_t code,
                const void* records, int count, const void* bindings, int currentProgram,
                const EffectBlockWriter& effectBlocks)
{
    if (format.program == nullptr || records == nullptr || count <= 0)
        return;

    const size_t recordBytes = format.programBytes();
    const auto* bytes = static_cast<const uint8_t*>(records);
    // The swap works on this copy, so the caller's host-order records are not changed.
    std::vector<uint8_t> big(bytes, bytes + recordBytes * (size_t) count);
    for (int n = 0; n < count; ++n)
        swapRecordToBig(*format.program, big.data() + (size_t) n * recordBytes);

    // A table that was never built is written as "no bindings".
    std::vector<uint8_t> noBindings;
    // A zero-filled table keeps the binding block at its full bindingBytes, so readers still find
    // the blocks that follow it.
    if (bindings == nullptr)
    {
        noBindings.assign(format.bindingBytes, 0);
        bindings = noBindings.data();
    }

    myMemoryBlock writer(dest);
    appendStateHeader(writer, code);
    writer.appendBlock(big.data(), (long) big.size());
    writer.appendBlock(bindings, (long) format.bindingBytes);
    // The effect's blocks come before the current-program block, whose reader looks for it among
    // every block after the bindings.
    if (effectBlocks)
        effectBlocks(writer);
    if (scope == StateScope::wholeState)
        appendCurrentProgramBlock(writer, currentProgram);
}
