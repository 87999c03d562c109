#pragma once

#include <cstdint>

/** How the engine reaches the open editor's size for the state chunk. The editor base implements
    it; the engine knows no more of the editor than this. */
class MyEditorSizeHook
{
public:
    virtual ~MyEditorSizeHook() = default;

    /** The unscaled size a program record converted now takes; 0 x 0 for none. */
    virtual void getRequestedEditorSize(int32_t& width, int32_t& height) = 0;
    /** Shows an unscaled size restored from a state chunk (both sides non-zero); any thread. */
    virtual void showRestoredEditorSize(int32_t width, int32_t height) = 0;
};
