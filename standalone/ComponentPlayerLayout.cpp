/*
 * Places the player strip's controls by fixed pixel offsets. The wave editor and zoom bar take the
 * top 40 pixels left of the meter strip. A control row at y 42 runs left to right from an offset
 * set by the optional mode popup and sync button, and right to left from the CPU bar. A speed row
 * sits at y 60.
 */
#include "ComponentPlayer.h"

void ComponentPlayer::resized()
{
    const int w = getWidth();
    const int viewWidth = w - meterStripWidth;
    soundEditor.setBounds(0, 0, viewWidth, 35);
    zoomControl.setBounds(0, 35, viewWidth, 5);

    // Example: with both the mode popup and sync shown, x0 = 44 + 36 = 80, so the begin button
    // starts at x 84.
    int x0 = 0;
    if (variableSpeedControls)
    {
        modePopup.setBounds(2, 42, 44, 16);
        x0 = 44;
    }
    if (syncShown)
    {
        syncButton.setBounds(x0 + 4, 42, 32, 16);
        x0 += 36;
    }
    beginButton.setBounds(x0 + 4, 42, 16, 16);
    startButton.setBounds(beginButton.getRight() + 4, 42, 16, 16);
    loopButton.setBounds(startButton.getRight() + 4, 42, 24, 16);
    recordButton.setBounds(loopButton.getRight() + 4, 42, 24, 16);
    // The buttons end at x0 + 96, so the status text starts 14 pixels past the record button.
    statusText.setBounds(x0 + 110, 42, 800, 16);

    cpuBar.setBounds(w - cpuBarWidth, 44, cpuBarWidth - 5, 12);
    gainSlider.setBounds(cpuBar.getX() - 61, 44, 57, 12);
    gainText.setBounds(gainSlider.getX() - 40, 46, 40, 12);
    bypassButton.setBounds(gainText.getX() - 40, 42, 40, 16);

    // Meters are 5 wide on a 6-pixel pitch, counted back from the right edge: meter 0 at w -
    // meterCount * 6, the last at w - 6.
    for (int i = 0; i < meterCount; ++i)
        meters[i]->setBounds(w - (meterCount - i) * 6, 0, 5, 40);

    speedField.setBounds(2, 60, 44, 16);
    speedSlider.setBounds(52, 60, w - 60, 16);
}
