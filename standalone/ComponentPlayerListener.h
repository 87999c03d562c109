#pragma once

/** What the player strip tells its owner besides its action messages: the play mode chosen in
    the mode popup and the speed slider's value. Called on the message thread. */
class myComponentPlayerListener
{
public:
    virtual ~myComponentPlayerListener() = default;
    /** 0 normal, 1 variable speed. */
    virtual void newMode(int mode) = 0;
    /** The speed slider's value 0..1 (speed (v - 0.5) x 4). */
    virtual void newVariableSpeed(float sliderValue) = 0;
};

/** Holds the strip's listener; the strip's owner assigns it directly. Every call is skipped
    while it is null. */
class myComponentPlayerBroadcaster
{
public:
    myComponentPlayerListener* componentPlayerListener = nullptr;

protected:
    void sendNewMode(int mode)
    {
        if (componentPlayerListener != nullptr)
            componentPlayerListener->newMode(mode);
    }
    void sendNewVariableSpeed(float sliderValue)
    {
        if (componentPlayerListener != nullptr)
            componentPlayerListener->newVariableSpeed(sliderValue);
    }
};
