#include "MyLauncher.h"

MyLauncher::~MyLauncher()
{
    stopTimer();
    // Programs still running (a viewer opened by the desktop's opener) are left to run.
}

bool MyLauncher::launch(const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return false;
    auto process = std::make_unique<juce::ChildProcess>();
    if (! process->start(arguments, 0))
        return false;
    running.add(process.release());
    startTimer(collectMilliseconds);
    return true;
}

void MyLauncher::timerCallback()
{
    // isRunning() collects the exit status of a finished child.
    for (int i = running.size(); --i >= 0;)
        if (! running.getUnchecked(i)->isRunning())
            running.remove(i);
    if (running.isEmpty())
        stopTimer();
}
