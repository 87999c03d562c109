/*
 * Lights the OSC button while the effect's highlight flag is set. It clears the flag so later
 * refreshes do not relight the button, then switches the light off after the delay.
 */
#include "MyOscLight.h"

#include "MyEffect.h"
#include "MyTextButtonBase.h"

namespace MyOscLight
{
void showActivity(MyEffect& effect, MyTextButtonBase& button)
{
    if (! effect.isHighlightOSC())
        return;
    button.SetControlHighliteInfo(true, 0);
    effect.setHighlightOSC(false);
    // The SafePointer turns null if the button is deleted before the timer fires.
    juce::Component::SafePointer<MyTextButtonBase> safe(&button);
    juce::Timer::callAfterDelay(milliseconds, [safe] {
        if (safe != nullptr)
            safe->SetControlHighliteInfo(false, 0);
    });
}
} // namespace MyOscLight
