// What the user asks of the main window: the menus, the player strip's action messages and the
// options dialog; and what the window tells the strip every 50 ms.
#include "StandaloneFilterWindow.h"

#include "ComponentFilter.h"
#include "FileKinds.h"
#include "MyAudioDeviceSelectorComponent.h"
#include "OptionsComponent.h"
#include "PlayerMessageValues.h"

#include <iostream>

namespace
{
// Recent files take ids from firstRecentId upward, at most maxRecentFiles of them (100 to 109 with
// 10), so clearRecentId at 201 never falls in that range.
enum FilesMenu
{
    openId = 1,
    clearId = 2,
    directInputId = 3,
    quitId = 4,
    fileInfosId = 6,
    firstRecentId = 100,
    clearRecentId = 201
};

// These ids are compared only when menuIndex is 1, so they may share values with the Files menu
// ids.
enum OptionsMenu
{
    settingsId = 1,
    resetStateId = 4
};

// The values the start question's buttons return; escape gives continueWithInput, so only the
// return-key button lets the file play.
enum StartQuestion
{
    continueWithInput = 1,
    playTheFile = 2
};

// Command-Q, checked in keyPressed and shown beside the Quit item, so the shortcut and its text
// agree.
const juce::KeyPress quitKey { 'q', juce::ModifierKeys::commandModifier, 0 };
} // namespace

//==================================================================================================
// Menus

juce::StringArray StandaloneFilterWindow::getMenuBarNames()
{
    // The order sets menuIndex: 0 is Files and 1 is Options, which getMenuForIndex and
    // menuItemSelected both test.
    return { "Files", "Options" };
}

// The menu is built from the current state each time it is asked for, so enabled and ticked flags
// follow the file, the device and the input.
juce::PopupMenu StandaloneFilterWindow::getMenuForIndex(int menuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    if (menuIndex == 0)
    {
        // A loaded file plays from its open reader even after it left the disk: it can always
        // be cleared.
        const bool loaded = currentFile != juce::File();
        menu.addItem(openId, "Open Sound File...");
        juce::PopupMenu recent;
        // Entry i of the list gets id firstRecentId + i, with full paths and without files that no
        // longer exist; a skipped entry does not shift the others, so menuItemSelected maps an id
        // back with a subtraction.
        recentFiles->createPopupMenuItems(recent, firstRecentId, true, true);
        // The separator and the clear item appear only when the list has files.
        if (recentFiles->getNumFiles() > 0)
        {
            recent.addSeparator();
            recent.addItem(clearRecentId, TRANS("Clear recent files"));
        }
        menu.addSubMenu("Open Recent File", recent);
        menu.addItem(clearId, "Clear Current File", loaded);
        // Greyed for anything that is not a regular file, such as a pipe or a file that is gone.
        menu.addItem(fileInfosId, "File Infos...", FileKinds::isRegularFile(currentFile));
        menu.addSeparator();
        auto* device = deviceManager != nullptr ? deviceManager->getCurrentAudioDevice() : nullptr;
        // Enabled only while a device is playing, ticked while the streamer takes external input.
        menu.addItem(directInputId, "Direct Input", device != nullptr && device->isPlaying(),
                     streamer != nullptr && streamer->isInputExternal());
        // Built as an Item so that it can carry the shortcut's text.
        juce::PopupMenu::Item quit("Quit");
        quit.itemID = quitId;
        quit.shortcutKeyDescription = quitKey.getTextDescriptionWithIcons();
        menu.addItem(quit);
    }
    else if (menuIndex == 1)
    {
        menu.addItem(settingsId, TRANS("Audio & Midi Settings..."));
        menu.addItem(resetStateId, TRANS("Reset current state"));
    }
    return menu;
}

// Ids are matched within the menu they came from; unknown ids do nothing.
void StandaloneFilterWindow::menuItemSelected(int itemId, int menuIndex)
{
    if (menuIndex == 0)
    {
        if (itemId == openId)
            openFile();
        else if (itemId == clearId)
            clearCurrentFile();
        else if (itemId == fileInfosId)
            displayFileInfos();
        else if (itemId == directInputId)
            setDirectInput(! streamer->isInputExternal());
        else if (itemId == quitId)
            juce::JUCEApplicationBase::quit();
        else if (itemId == clearRecentId)
        {
            // The list is emptied, then the bar is told to rebuild so the submenu loses its
            // entries.
            recentFiles->clear();
            menuItemsChanged();
        }
        else if (itemId >= firstRecentId && itemId < firstRecentId + maxRecentFiles)
        {
            // The id gives the list index, e.g. 102 is the third entry; openSoundFile validates it
            // like any other file.
            const auto file = recentFiles->getFile(itemId - firstRecentId);
            openSoundFile(file, OpenWay::recent, file.getFileName());
        }
    }
    else if (menuIndex == 1)
    {
        if (itemId == settingsId)
            showAudioSettingsDialog();
        else if (itemId == resetStateId)
        {
            // Playback is paused first, then the effect returns to its reset state.
            if (streamer != nullptr)
                streamer->pausePlay();
            filter->resetStateInformation();
        }
    }
}

// Command-Q quits and consumes the key; every other key goes to DocumentWindow.
bool StandaloneFilterWindow::keyPressed(const juce::KeyPress& key)
{
    if (key == quitKey)
    {
        juce::JUCEApplicationBase::quit();
        return true;
    }
    return juce::DocumentWindow::keyPressed(key);
}

void StandaloneFilterWindow::setDirectInput(bool on)
{
    // The menu is refreshed so the Direct Input tick follows the new state.
    streamer->setInputExternal(on);
    menuItemsChanged();
}

//==================================================================================================
// The player strip

void StandaloneFilterWindow::newMode(int mode)
{
    // Only modes 0 and 1 exist; any other value leaves strip, limits and play mode untouched.
    if (mode != 0 && mode != 1)
        return;
    const int strip = mode == 1 ? ComponentFilter::variablePlayerHeight : ComponentFilter::normalPlayerHeight;
    // Applying limits resizes the window: the smaller one first, so that neither the growing
    // nor the shrinking content is held at the other strip's minimum.
    updateResizeLimits(juce::jmin(strip, content->getPlayerHeight()));
    content->setPlayerHeight(strip);
    // From 60 to 80 px: limits for 60 (the current strip), then the strip grows, then limits for
    // 80; from 80 to 60: limits for 60, the strip shrinks, then limits for 60 again.
    updateResizeLimits(strip);
    filter->updateEditor();
    // Strip mode 1 is the streamer's play mode 2, mode 0 is play mode 0.
    streamer->setPlayMode(mode == 1 ? 2 : 0);
}

void StandaloneFilterWindow::setVariableSpeed(float speed)
{
    if (streamer != nullptr)
        streamer->setVariableSpeed(speed);
}

// Messages arriving when no streamer exists are dropped.
void StandaloneFilterWindow::actionListenerCallback(const juce::String& message)
{
    if (streamer != nullptr)
        applyPlayerMessage(message);
}

void StandaloneFilterWindow::startPlayAsked()
{
    if (streamer->isInputExternal())
    {
        juce::AlertWindow question("Play sound file", "You currently use the direct input\nDo you want to play the sound file ?",
                                   juce::MessageBoxIconType::QuestionIcon);
        question.addButton("Continue with direct input", continueWithInput, juce::KeyPress(juce::KeyPress::escapeKey));
        question.addButton("Play the sound file", playTheFile, juce::KeyPress(juce::KeyPress::returnKey));
        // The modal loop blocks until a button is chosen or the window closes; any result other
        // than playTheFile keeps the live input and plays nothing.
        if (question.runModalLoop() != playTheFile)
            return;
        setDirectInput(false);
    }
    // A cleared file keeps its reader, which must not play again.
    if (currentFile != juce::File())
        streamer->startPlay();
}

// Exact messages are tested first, then prefixed ones whose numbers numbersAfter reads; when they
// cannot be read it yields nothing and the message is ignored.
void StandaloneFilterWindow::applyPlayerMessage(const juce::String& message)
{
    using PlayerMessageValues::numbersAfter;
    const bool hasFile = currentFile != juce::File();

    if (message == "Begin")
    {
        if (hasFile)
            streamer->beginPlay();
    }
    else if (message == "Start")
        startPlayAsked();
    else if (message == "Start&Record")
    {
        // Without a file only the recording starts; the record folder is created first, since the
        // music folder's subfolder may not exist yet.
        if (hasFile)
            streamer->startPlay();
        recordFile.getParentDirectory().createDirectory();
        streamer->record(true);
    }
    else if (message == "Pause")
        streamer->pausePlay();
    else if (message == "Pause&Record")
    {
        // Playback pauses and the take ends together.
        streamer->pausePlay();
        streamer->record(false);
    }
    else if (message == "LoopOn" || message == "LoopOff")
        streamer->setLoop(message == "LoopOn");
    else if (message == "RecordOn")
    {
        recordFile.getParentDirectory().createDirectory();
        streamer->record(true);
    }
    else if (message == "RecordOff")
        streamer->record(false);
    else if (message == "ByPassOn" || message == "ByPassOff")
        streamer->setBypass(message == "ByPassOn");
    else if (message.startsWith("Loop "))
    {
        // Both ends are clamped to the file: with a 10 s file, "Loop 3 15" gives 3 to 10, while
        // "Loop 8 2" is not increasing and becomes the whole file, 0 to 10.
        const auto loop = numbersAfter<2>(message, "Loop ");
        const double length = fileLength();
        if (loop && hasFile)
        {
            auto begin = juce::jlimit(0.0, length, (*loop)[0]), end = juce::jlimit(0.0, length, (*loop)[1]);
            if (! (begin < end))
            {
                begin = 0.0;
                end = length;
            }
            streamer->setLoop(begin, end);
        }
    }
    else if (message.startsWith("Open "))
    {
        // Everything after "Open " is the path; a relative path becomes an empty File, which
        // openSoundFile validates like any other, showing the raw path as the file's name.
        const auto path = message.fromFirstOccurrenceOf("Open ", false, false);
        if (path.isNotEmpty())
            openSoundFile(juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File(), OpenWay::drop, path);
    }
    else if (message.startsWith("Position"))
    {
        // Clamped to the file's length: "Position 12" on a 10 s file seeks to 10.
        const auto position = numbersAfter<1>(message, "Position");
        if (position && hasFile)
            streamer->setTimePosition((float) juce::jlimit(0.0, fileLength(), (*position)[0]));
    }
    else if (message.startsWith("Gain"))
    {
        if (const auto gain = numbersAfter<1>(message, "Gain"))
        {
            // Clamped to 0..1 and given both to the streamer and to the effect, so they hold the
            // same gain.
            const auto value = (float) juce::jlimit(0.0, 1.0, (*gain)[0]);
            streamer->setGain(value);
            filter->setWrapperGain(value);
        }
    }
}

// The frame check comes first; the strip is refreshed only with a streamer, then the CPU load is
// shown and the device watched.
void StandaloneFilterWindow::timerCallback()
{
    keepFramedWindowOnScreen();
    auto& player = content->getPlayer();
    if (streamer != nullptr)
    {
        const auto* reader = streamer->getReader();
        player.setCurrentTime(streamer->getPlayPosition());
        player.updateStartButton(streamer->isPlaying());
        player.updateGain(streamer->getGain());
        player.updateVariableSpeed(streamer->getVariableSpeed());
        player.updatePlayMode(reader != nullptr ? reader->getPlayMode() : 0);
        player.updateRecordButton(streamer->isRecording());
        const auto recordTime = streamer->getRecordTime(); // empty until a take was started
        // The take file's name and its time, or a lone space before any take.
        player.setRecordTime((recordTime.isNotEmpty() ? streamer->getTakeFile().getFileName() : juce::String()) + " "
                             + recordTime);
        // Each problem is popped once, logged on one line and shown without blocking, so the
        // refresh keeps running.
        if (const auto recordProblem = streamer->popRecordProblem(); recordProblem.isNotEmpty())
        {
            std::cerr << recordProblem.replaceCharacter('\n', ' ') << std::endl;
            juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Recording", recordProblem);
        }
        const auto* outBus = filter->getBus(false, 0);
        const int n = outBus != nullptr ? outBus->getNumberOfChannels() : 0;
        player.setNumChannels(n);
        // Only the meters the strip has are fed: with more output channels than maxMeters, only
        // the first channels are shown.
        for (int i = 0; i < juce::jmin(n, ComponentPlayer::maxMeters); ++i)
            player.setVuMeter(i, streamer->getMagnitude(i));
    }
    player.cpuUsage = deviceManager != nullptr ? deviceManager->getCpuUsage() : 0.0;
    watchDevice();
}

// Loss runs none, reported, released, then none again, one step per refresh; a running device
// returns it to none at any step.
void StandaloneFilterWindow::watchDevice()
{
    // A device that stops by itself (a JACK server that went away) is reported once, without
    // blocking: the application stays usable and the options dialog can choose another.
    auto* device = deviceManager != nullptr ? deviceManager->getCurrentAudioDevice() : nullptr;
    const bool running = device != nullptr && device->isPlaying();
    // While the options dialog is open, a stopped device is not a loss: the dialog stops and
    // restarts devices itself.
    if (deviceWasRunning && ! running && ! optionsOpen)
    {
        deviceLoss = DeviceLoss::reported;
        // Remembered so that only this same device is closed later, not one chosen meanwhile.
        lostDevice = device;
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Audio device", deviceStoppedText());
    }
    else if (running)
    {
        // A device chosen meanwhile runs: nothing left to let go of.
        deviceLoss = DeviceLoss::none;
        lostDevice = nullptr;
    }
    else if (deviceLoss == DeviceLoss::reported && ! streamer->hasDevice())
    {
        // The device's thread has told the streamer, the last thing it does with it. Nothing
        // plays the file now: the player shows it paused, and the first Play once a device is
        // chosen again plays it from there.
        deviceLoss = DeviceLoss::released;
        streamer->pausePlay();
    }
    else if (deviceLoss == DeviceLoss::released)
    {
        // Closed for good, so that choosing the same device again (a restarted server) opens it
        // anew instead of finding the setup unchanged. Not sooner: its own thread is still
        // finishing its stop (a device that closed itself stays alive: ServerSafeDeviceType).
        deviceLoss = DeviceLoss::none;
        // A different or missing current device is left alone; only the reference is dropped.
        if (device != nullptr && device == lostDevice)
            deviceManager->closeAudioDevice();
        lostDevice = nullptr;
    }
    // Direct Input's enabled state depends on a playing device, so the bar rebuilds when that
    // changes.
    if (running != deviceWasRunning)
        menuItemsChanged();
    deviceWasRunning = running;
}

//==================================================================================================
// The options dialog

void StandaloneFilterWindow::showAudioSettingsDialog()
{
    // Both flags are set before the dialog, so watchDevice does not report a stop the dialog
    // causes.
    optionsOpen = true;
    streamer->setOptionsOpen(true);
    {
        MyAudioDeviceSelectorComponent devicePanel(*deviceManager, 1, 2, 2, identity.maxOutputChannels, true, false,
                                                   false, false);
        // With a loaded reader, the effect's main input bus width sets a floor for the inputs used
        // below.
        const int readerInputs = streamer->getReader() != nullptr && filter->getBus(true, 0) != nullptr
                                     ? filter->getBus(true, 0)->getNumberOfChannels()
                                     : 0;
        OptionsComponent options(&devicePanel);
        options.setConfig(fileOption);
        options.setBitsConfig(bitsOption);
        options.setSplitConfig(splitFiles);
        options.setQualityConfig(srQuality);
        options.setSrConfig(srMode);
        // Everything after this reads what the user chose in the dialog.
        options.show();

        auto* device = deviceManager->getCurrentAudioDevice();
        const int inputs = juce::jmax(device != nullptr ? device->getActiveInputChannels().countNumberOfSetBits() : 0, readerInputs);
        // With no device, two outputs are assumed.
        const int outputs = device != nullptr ? device->getActiveOutputChannels().countNumberOfSetBits() : 2;
        // Under the callback lock: the device runs again by now.
        streamer->reconfigureEffect(inputs, outputs);

        fileOption = options.getConfig();
        bitsOption = options.getBitsConfig();
        splitFiles = options.getSplitConfig();
        // Both choices become 0 or 1 for the streamer.
        srMode = options.getSrConfig() ? 1 : 0;
        srQuality = options.getQualityConfig() ? 1 : 0;

        streamer->setNumOutChannels(outputs);
        streamer->setRecordMode(fileOption);
        streamer->setRecordBits(bitsOption);
        streamer->setSplitFiles(splitFiles);
        streamer->setSrQuality(srQuality);
        streamer->setSrMode(srMode, false);
    }
    // The device may run at another rate now: the file keeps its speed (without switching the
    // device back to the file's rate).
    if (auto* reader = streamer->getReader(); reader != nullptr && streamer->getSampleRate() > 0.0)
        reader->setSrMode(srMode == 0 || srMode == 1 ? reader->getFileSampleRate() / streamer->getSampleRate() : 1.0);

    streamer->setOptionsOpen(false);
    optionsOpen = false;
    auto* device = deviceManager->getCurrentAudioDevice();
    // Read again after the dialog so that a device stopped or replaced there is not reported as
    // lost at the next refresh.
    deviceWasRunning = device != nullptr && device->isPlaying();
    if (content != nullptr)
        setName(titleWithFile());
    menuItemsChanged();
}
