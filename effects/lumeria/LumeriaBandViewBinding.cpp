/*
 * Feeds a band view from three effect parameters: refresh reads the low edge, high edge and reject
 * value and hands them to the view in one call.
 */
#include "LumeriaBandViewBinding.h"

#include "engine/MyEffect.h"

LumeriaBandViewBinding::LumeriaBandViewBinding(MyEditor& editor, MyLumeriaView& bandView, int low, int high,
                                               int reject)
    : MyParameterBinding(editor, bandView, low), view(bandView), lowIndex(low), highIndex(high), rejectIndex(reject)
{
    withoutHighlight();
    withoutHostQuery();
}

void LumeriaBandViewBinding::refresh()
{
    auto& effect = getEffect();
    // Any reject value other than exactly 0 counts as reject.
    view.setValues(effect.getIndexedParameter(lowIndex), effect.getIndexedParameter(highIndex),
                   effect.getIndexedParameter(rejectIndex) != 0.0f);
}
