/*
 * Binds the two-axis pad to two effect parameters. The constructor registers this binding as the
 * pad's listener and the destructor removes it. refresh and takeDefault copy the values and
 * defaults from the effect into the pad. The three slider callbacks turn a drag into gestures and
 * writes. Both axes are written on every change, even when only one moved.
 */
#include "MySlider2DBinding.h"

#include "MyEffect.h"
#include "MyJuceSlider2D.h"

MySlider2DBinding::MySlider2DBinding(MyEditor& editor, MyJuceSlider2D& boundPad, int x, int y)
    : MyParameterBinding(editor, boundPad, x), pad(boundPad), xIndex(x), yIndex(y)
{
    pad.addListener(this);
}

MySlider2DBinding::~MySlider2DBinding()
{
    pad.removeListener(this);
}

void MySlider2DBinding::refresh()
{
    auto& effect = getEffect();
    pad.setXValue(effect.getIndexedParameter(xIndex));
    pad.setYValue(effect.getIndexedParameter(yIndex));
}

void MySlider2DBinding::takeDefault()
{
    auto& effect = getEffect();
    pad.defaultX = effect.getIndexedDefaultValue(xIndex);
    pad.defaultY = effect.getIndexedDefaultValue(yIndex);
}

void MySlider2DBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    pad.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MySlider2DBinding::sliderValueChanged(juce::Slider*)
{
    // Exactly one of the two conditional writes runs, so y is written once, either before or after
    // x as yFirst selects.
    if (yFirst)
        write(yIndex, (float) pad.getYValue());
    write(xIndex, (float) pad.getXValue());
    if (! yFirst)
        write(yIndex, (float) pad.getYValue());
}

void MySlider2DBinding::sliderDragStarted(juce::Slider*)
{
    // gesturesYFirst only swaps which index opens first; both gestures are always opened.
    beginGesture(gesturesYFirst ? yIndex : xIndex);
    beginGesture(gesturesYFirst ? xIndex : yIndex);
}

void MySlider2DBinding::sliderDragEnded(juce::Slider*)
{
    // Gestures close in the same order they opened.
    endGesture(gesturesYFirst ? yIndex : xIndex);
    endGesture(gesturesYFirst ? xIndex : yIndex);
}
