/*
 * Connects the waveform view to four parameters of the effect. refresh() pushes Begin and End into
 * the view's window. The view's change messages come back through changeListenerCallback(), which
 * reads the view's messageCode and writes the window's centre and width into Center and Duration,
 * inside a change gesture on both. The listener is added in the constructor and removed in the
 * destructor.
 */
#include "StilmoViewBinding.h"

#include "StilmoView.h"

#include "engine/MyEffect.h"

StilmoViewBinding::StilmoViewBinding(MyEditor& editor, StilmoView& boundView, int beginIndex, int endIndex,
                                     int centerIndex, int durationIndex)
    : MyParameterBinding(editor, boundView, centerIndex),
      view(boundView),
      begin(beginIndex),
      end(endIndex),
      center(centerIndex),
      duration(durationIndex)
{
    withoutHighlight();
    withoutHostQuery();
    // Paired with the removal in the destructor, so the view never calls back into a binding that
    // is gone.
    view.addChangeListener(this);
}

StilmoViewBinding::~StilmoViewBinding()
{
    view.removeChangeListener(this);
}

void StilmoViewBinding::refresh()
{
    auto& effect = getEffect();
    // setSelection() sends no change message, so showing the effect's window never writes it back
    // through changeListenerCallback().
    view.setSelection(effect.getIndexedParameter(begin), effect.getIndexedParameter(end));
}

void StilmoViewBinding::writeWindow() const
{
    // Center first: the effect moves both edges from it, then Duration widens them around it.
    write(center, view.getCenter());
    write(duration, view.getDuree());
}

void StilmoViewBinding::changeListenerCallback(juce::ChangeBroadcaster*)
{
    switch (view.messageCode)
    {
        case StilmoView::gestureStarts:
            // Both gestures open before the first write, so that write already falls inside them.
            beginGesture(center);
            beginGesture(duration);
            writeWindow();
            break;
        case StilmoView::valueChanges:
            writeWindow();
            break;
        case StilmoView::gestureEnds:
            // Nothing is written here: the window's last values went out with the preceding 0
            // messages.
            endGesture(center);
            endGesture(duration);
            break;
        default:
            break;
    }
}
