#pragma once

/** How the engine passes a host control highlight on to the open editor. The editor base
    implements it; the engine knows no more of the editor than this. */
class MyEditorHighlightHook
{
public:
    virtual ~MyEditorHighlightHook() = default;

    /** Shows or hides the highlight of parameter `index` in colour `colourIndex`; the result is
        handed back to the host. */
    virtual long SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) = 0;
};
