#pragma once

/** What the engine timer calls on the open editor every 50 ms. The editor base implements it;
    the engine knows no more of the editor than this. */
class MyEditorTimerHook
{
public:
    virtual ~MyEditorTimerHook() = default;
    virtual void timerCallback() = 0;
};
