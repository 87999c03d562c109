#pragma once

#include <cstdint>

namespace juce
{
class AudioProcessorEditor;
}

/**
    The editor size a state chunk stores and restores, for effects whose editor is a MyEditor: the
    unscaled size the open editor asks for, and a restored size shown in the open editor times its
    zoom. Off the message thread the resize is posted to it.
*/
namespace MyEditorSizing
{
/** 0 x 0 without an open MyEditor. */
void requestedSize(juce::AudioProcessorEditor* active, int32_t& width, int32_t& height);
void showRestoredSize(juce::AudioProcessorEditor* active, int32_t width, int32_t height);
} // namespace MyEditorSizing
