#include "MyStandaloneKeys.h"

#include "MyEditor.h"
#include "MyEffect.h"

namespace MyStandaloneKeys
{
bool isStandalone(const MyEffect& effect)
{
    return effect.getDeliverable().format == DeliverableInfo::Format::standalone
           || effect.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

bool keyPressed(MyEditor& editor, const juce::KeyPress& key)
{
    auto& effect = *editor.getEffect();
    if (! isStandalone(effect))
        return false;

    const bool command = key.getModifiers().isCommandDown();
    int code = key.getKeyCode();
    if (code >= 'a' && code <= 'z')
        code += 'A' - 'a';

    if (code == '+' || code == juce::KeyPress::numberPadAdd)
    {
        if (! command)
            return false;
        editor.incrScale();
        return true;
    }
    if (code == '-' || code == juce::KeyPress::numberPadSubtract)
    {
        if (! command)
            return false;
        editor.decrScale();
        return true;
    }
    if (code == 'Y')
        return command && effect.redo();
    if (code == 'Z')
        return command && effect.undo();
    return false;
}
} // namespace MyStandaloneKeys
