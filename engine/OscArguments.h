#pragma once

#include <juce_osc/juce_osc.h>

#include <cstdint>
#include <optional>

/** Reading the arguments of a remote-control request. Every check that keeps a malformed request
    away from the effect lives here: a request whose arguments fail them is ignored whole. */
namespace OscArguments
{
/** True when `message` carries exactly the argument types of `types`, in order
    ('s' string, 'f' float32, 'i' int32); "" means no argument. */
bool hasTypes(const juce::OSCMessage& message, const char* types) noexcept;

/** A float32 parameter index truncated toward zero; empty unless finite and within 0..count-1. */
std::optional<int> toIndex(float index, int count) noexcept;

/** An int32 parameter index; empty unless within 0..count-1. */
std::optional<int> toIndex(int64_t index, int count) noexcept;

/** A float32 UDP port truncated toward zero; empty unless within 1..65535. */
std::optional<int> toPort(float port) noexcept;

/** A normalised value: empty when not finite, else clamped to 0..1. */
std::optional<float> toValue(float value) noexcept;

/** The decimal number that ends `text`: 0 when it ends in no digit, negative when a '-' stands
    before the digits. A run of digits too long for an index saturates instead of overflowing. */
int64_t trailingNumber(const juce::String& text) noexcept;
} // namespace OscArguments
