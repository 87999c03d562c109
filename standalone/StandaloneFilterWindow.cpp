// The main window's life: start-up in its constructor, shut-down in its destructor, sizing.
#include "StandaloneFilterWindow.h"

#include "AppDeviceManager.h"
#include "AppSettings.h"
#include "ComponentFilter.h"
#include "FileKinds.h"
#include "LeftoverTakes.h"
#include "MyBoundsConstrainer.h"
#include "MyEditor.h"
#include "StoredSettings.h"
#include "WindowIconKeeper.h"
#include "WindowPlacement.h"
#include "ZarqImages.h"

#include <iostream>

namespace
{
int mainBusChannels(const juce::AudioProcessor& processor, bool isInput)
{
    const auto* bus = processor.getBus(isInput, 0);
    return bus != nullptr ? bus->getNumberOfChannels() : 0;
}
} // namespace

StandaloneFilterWindow::StandaloneFilterWindow(const AppIdentity& id, const juce::Colour& background)
    : juce::DocumentWindow({}, background, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true),
      identity(id), windowIcons(std::make_unique<WindowIconKeeper>(familyIcon()))
{
    auto* settings = getGlobalSettings();
    const bool settingsOnDisk = settings != nullptr && StoredSettings::getInstance()->getFile().existsAsFile();

    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    std::unique_ptr<juce::AudioProcessor> created(identity.createEffect ? identity.createEffect() : nullptr);
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    if (auto* effect = dynamic_cast<MyEffect*>(created.get()))
    {
        created.release();
        filter.reset(effect);
    }
    if (filter == nullptr)
    {
        juce::JUCEApplicationBase::quit();
        return;
    }

    deviceManager = std::make_unique<AppDeviceManager>(identity.makeDeviceTypes);
    streamer = std::make_unique<AudioFilterStreamer>(filter.get(), this);
    streamer->setDeviceManager(deviceManager.get());

    std::unique_ptr<juce::XmlElement> savedSetup;
    if (settingsOnDisk)
        savedSetup = settings->getXmlValue("audioSetup");
    openDevice(savedSetup.get());

    // One registration for every enabled MIDI input: each message reaches the effect once.
    deviceManager->addAudioCallback(streamer.get());
    deviceManager->addMidiInputDeviceCallback({}, streamer.get());

    const auto setup = deviceManager->getAudioDeviceSetup();
    const int outputs = setup.useDefaultOutputChannels ? 2 : setup.outputChannels.countNumberOfSetBits();
    acceptsMultichannelFiles = filter->getAcceptMultichannelFiles();
    streamer->setAcceptsMultichannelFiles(acceptsMultichannelFiles);
    // Under the callback lock: the device may already be running.
    streamer->reconfigureEffect(2, outputs);
    streamer->setNumOutChannels(outputs);

    const auto stored = settings != nullptr ? AppSettings::read(*settings) : AppSettings();
    auto restoreEffectState = [&] {
        if (settings == nullptr)
            return;
        const auto state = AppSettings::readFilterState(*settings);
        if (state.getSize() > 0)
            filter->setStateInformation(state.getData(), (int) state.getSize());
    };
    restoreEffectState();

    // The menu bar and the title bar first, so that the window is sized around them and the
    // content keeps the editor's size.
    setMenuBar(this, menuBarHeight);
    offTheDesktop([this] { setUsingNativeTitleBar(true); });
    content = new ComponentFilter(filter.get());
    content->addActionListener(this);
    content->window = this;
    setContentOwned(content, true);

    restoreWindowPosition(stored.windowX, stored.windowY);

    fileOption = stored.fileOption;
    bitsOption = stored.bitsOption;
    splitFiles = stored.splitFiles;
    srMode = stored.srMode ? 1 : 0;
    srQuality = stored.srQuality;
    streamer->setRecordMode(fileOption);
    streamer->setRecordBits(bitsOption);
    streamer->setSplitFiles(splitFiles);
    streamer->setSrMode(srMode, false);
    streamer->setSrQuality(srQuality);
    streamer->setPlayMode(stored.playMode);
    streamer->setVariableSpeed((float) stored.variableSpeed);
    recordFile = recordFileFor(identity.displayName);
    streamer->setRecordFile(recordFile);
    keepLeftoverTakes();

    recentFiles = std::make_unique<juce::RecentlyOpenedFilesList>();
    recentFiles->restoreFromString(stored.recentFiles);
    recentFiles->setMaxNumberOfItems(maxRecentFiles);

    const juce::File lastFile = juce::File::isAbsolutePath(stored.currentFile) ? juce::File(stored.currentFile) : juce::File();
    if (lastFile != juce::File() && openSoundFile(lastFile, OpenWay::lastRun, lastFile.getFileName()))
        restoreLastFile(stored.beginLoop, stored.endLoop);
    else
        setName(identity.displayName);

    restoreEffectState();

    streamer->setGain((float) stored.gain);
    auto& view = content->getPlayer().soundEditor;
    view.showTimeAtCursor = stored.timeOnCursor;
    view.showTimeAtMouse = stored.timeOnMouse;

    offTheDesktop([this] {
        setResizable(true, false);
        if (auto* editor = dynamic_cast<MyEditor*>(content->getEditor()))
            if (auto* constrainer = editor->getConstrainer())
            {
                if (auto* own = dynamic_cast<MyBoundsConstrainer*>(constrainer))
                    own->setMainComponent(content);
                setConstrainer(constrainer);
            }
    });
    updateResizeLimits(content->getPlayerHeight());

    setVisible(true);
    startTimer(50);
    deviceWasRunning = deviceManager->getCurrentAudioDevice() != nullptr;
}

void StandaloneFilterWindow::openDevice(const juce::XmlElement* savedSetup)
{
    const int ins = mainBusChannels(*filter, true), outs = mainBusChannels(*filter, false);
    deviceManager->initialise(ins, outs, savedSetup, true, {}, nullptr);
    if (deviceManager->getCurrentAudioDevice() == nullptr)
        deviceManager->initialise(ins, outs, nullptr, true, {}, nullptr);
    if (deviceManager->getCurrentAudioDevice() == nullptr)
    {
        juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, "Audio device",
                                          "Could not initialize audio device\nSelect an audio device in Audio Option panel");
        showAudioSettingsDialog();
    }
}

void StandaloneFilterWindow::offTheDesktop(const std::function<void()>& changes)
{
    // JUCE re-creates the native window for a new title-bar style, resizability or constrainer
    // and maps it on the way (it brings the window to the front), shown or not: an empty window
    // would flash up and vanish while the application starts. Off the desktop nothing is
    // re-created; the window goes back once, still hidden.
    removeFromDesktop();
    changes();
    addToDesktop();
}

void StandaloneFilterWindow::restoreWindowPosition(int x, int y)
{
    // The window is not shown yet: a window manager puts the frame where the window asks to be
    // (and nothing frames it without one). What its title bar adds is known once it shows.
    if (x == AppSettings::centred || y == AppSettings::centred)
        centreWithSize(getWidth(), getHeight());
    else
        setTopLeftPosition(WindowPlacement::keepOnScreen({ x, y, getWidth(), getHeight() }, screenAreas()));
    askedFramePosition = getPosition();
    placementToCheck = true;
}

void StandaloneFilterWindow::keepFramedWindowOnScreen()
{
    if (! placementToCheck || ! isShowing())
        return;
    auto* peer = getPeer();
    const auto frameSize = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
    if (! frameSize)
        return; // not framed (yet)
    placementToCheck = false;
    // Where the frame was asked to be, not where the window is seen while the window manager
    // is still framing it.
    const juce::Rectangle<int> frame { askedFramePosition.x, askedFramePosition.y, getWidth() + frameSize->getLeftAndRight(),
                                       getHeight() + frameSize->getTopAndBottom() };
    const auto wanted = WindowPlacement::keepOnScreen(frame, screenAreas());
    // Also when the frame is elsewhere: a window manager may have placed the window by a policy
    // of its own instead of where it asked to be.
    if (wanted != frame.getPosition() || frameBounds().getPosition() != wanted)
        setTopLeftPosition(wanted + juce::Point<int>(frameSize->getLeft(), frameSize->getTop()));
}

juce::Rectangle<int> StandaloneFilterWindow::frameBounds() const
{
    auto* peer = getPeer();
    const auto frameSize = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
    return frameSize ? frameSize->addedTo(getBounds()) : getBounds();
}

juce::RectangleList<int> StandaloneFilterWindow::screenAreas()
{
    juce::RectangleList<int> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.add(display.userArea);
    return areas;
}

void StandaloneFilterWindow::restoreLastFile(double beginLoop, double endLoop)
{
    streamer->setSrMode(srMode, false);
    // A loop that does not fit the file (it changed since, or the settings were edited) is the
    // whole file.
    const double length = fileLength();
    auto begin = (double) (float) beginLoop, end = (double) (float) endLoop;
    if (! (begin >= 0.0 && end <= length && begin < end))
    {
        begin = 0.0;
        end = length;
    }
    content->getPlayer().soundEditor.setLoop(begin, end, true);
}

void StandaloneFilterWindow::updateResizeLimits(int stripHeight)
{
    const int minWidth = content->getEditorMinWidth();
    const int minHeight = content->getEditorMinHeight() + stripHeight + menuBarHeight;
    setResizeLimits(minWidth, minHeight, 10000, 10000);
    // The editor's constrainer, once the window uses it, must follow the strip's height too.
    if (auto* constrainer = getConstrainer())
        constrainer->setSizeLimits(minWidth, minHeight, 10000, 10000);
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    stopTimer();
    if (filter != nullptr)
        writeSettings();

    deviceManager.reset();
    setMenuBar(nullptr);
    streamer.reset();
    if (filter != nullptr)
    {
        clearContentComponent(); // deletes the editor (telling the effect) and the strip
        content = nullptr;
        filter.reset();
    }
    recentFiles.reset();
}

void StandaloneFilterWindow::writeSettings()
{
    auto* settings = getGlobalSettings();
    if (settings == nullptr)
        return;
    AppSettings s;
    // The frame's top-left: where the next start asks to be put.
    const auto frame = frameBounds();
    s.windowX = frame.getX();
    s.windowY = frame.getY();
    s.liveInput = streamer->isInputExternal();
    s.gain = streamer->getGain();
    s.recentFiles = recentFiles->toString();
    // A file replaced by a pipe since it was opened is not kept for the next start.
    if (FileKinds::isRegularFile(currentFile))
    {
        s.currentFile = currentFile.getFullPathName();
        content->getPlayer().soundEditor.getLoop(&s.beginLoop, &s.endLoop);
    }
    s.audioSetup = deviceManager->createStateXml();
    s.fileOption = fileOption;
    s.bitsOption = bitsOption;
    s.splitFiles = splitFiles;
    s.srMode = srMode != 0;
    s.srQuality = srQuality;
    s.playMode = streamer->getReader() != nullptr ? streamer->getReader()->getPlayMode() : 0;
    s.variableSpeed = streamer->getVariableSpeed();
    s.timeOnCursor = content->getPlayer().soundEditor.showTimeAtCursor;
    s.timeOnMouse = content->getPlayer().soundEditor.showTimeAtMouse;
    juce::MemoryBlock state;
    filter->getStateInformation(state);
    s.filterState = juce::Base64::toBase64(state.getData(), state.getSize());
    s.hasFilterState = true;
    s.write(*settings);
}

juce::PropertiesFile* StandaloneFilterWindow::getGlobalSettings()
{
    return StoredSettings::getInstance()->getProps();
}

juce::Image StandaloneFilterWindow::familyIcon()
{
    return juce::ImageCache::getFromMemory(ZarqImages::zarqToolsIcon_png, ZarqImages::zarqToolsIcon_pngSize);
}

void StandaloneFilterWindow::parentHierarchyChanged()
{
    juce::DocumentWindow::parentHierarchyChanged();
    if (windowIcons != nullptr)
        windowIcons->giveTo(*this);
}

void StandaloneFilterWindow::closeButtonPressed()
{
    juce::JUCEApplicationBase::quit();
}

juce::File StandaloneFilterWindow::recordFileFor(const juce::String& displayName)
{
    return juce::File::getSpecialLocation(juce::File::userMusicDirectory)
        .getChildFile("Zarq")
        .getChildFile(displayName + " record.wav");
}

void StandaloneFilterWindow::keepLeftoverTakes()
{
    const auto kept = LeftoverTakes::keepAside(recordFile);
    if (kept.isEmpty())
        return;
    const auto text = LeftoverTakes::message(recordFile, kept);
    std::cerr << text.replaceCharacter('\n', ' ') << std::endl;
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Recording", text);
}

juce::String StandaloneFilterWindow::titleWithFile() const
{
    return identity.displayName + " : " + currentFile.getFileName() + " (" + streamer->getShortSampleRate() + ")";
}

double StandaloneFilterWindow::fileLength() const
{
    const auto* reader = streamer != nullptr ? streamer->getReader() : nullptr;
    return reader != nullptr && currentFile != juce::File() ? reader->getFileDuration() : 0.0;
}
