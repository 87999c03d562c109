/*
 * Decides which keys the panel uses. keyPressed first checks whether the effect runs standalone,
 * then treats Command with plus or minus as editor zoom. Every other key goes to
 * historyKeyPressed, which maps Command+Z and Command+Y onto the effect's undo and redo.
 */
#include "MyStandaloneKeys.h"

#include "MyEditor.h"
#include "MyEffect.h"

namespace MyStandaloneKeys
{
namespace
{
/** The key's code, letters in upper case. */
int upperCode(const juce::KeyPress& key)
{
    int code = key.getKeyCode();
    // Letters are folded to upper case, so z and Z are handled the same way.
    if (code >= 'a' && code <= 'z')
        code += 'A' - 'a';
    return code;
}
} // namespace

bool isStandalone(const MyEffect& effect)
{
    // Either the deliverable's declared format or JUCE's wrapper type is enough to mark a
    // standalone run.
    return effect.getDeliverable().format == DeliverableInfo::Format::standalone
           || effect.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

bool keyPressed(MyEditor& editor, const juce::KeyPress& key)
{
    auto& effect = *editor.getEffect();
    if (! isStandalone(effect))
        return false;

    const bool command = key.getModifiers().isCommandDown();
    const int code = upperCode(key);

    if (code == '+' || code == juce::KeyPress::numberPadAdd)
    {
        // Plus without Command returns false, so the key stays unused here.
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
    return historyKeyPressed(effect, key);
}

bool historyKeyPressed(MyEffect& effect, const juce::KeyPress& key)
{
    if (! key.getModifiers().isCommandDown())
        return false;
    const int code = upperCode(key);
    // undo's own result is returned, so the caller learns whether anything changed.
    if (code == 'Z')
        return effect.undo();
    if (code == 'Y')
        return effect.redo();
    return false;
}
} // namespace MyStandaloneKeys
