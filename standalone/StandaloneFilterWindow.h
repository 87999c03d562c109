#pragma once

#include "AppIdentity.h"
#include "AudioFilterStreamer.h"
#include "MyEffect.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>

class ComponentFilter;
class WindowIconKeeper;

/**
    The standalone application's main window: it owns the effect, the audio device manager and
    the host audio path (AudioFilterStreamer), shows the player strip above the effect's editor,
    offers the "Files" and "Options" menus, carries out the strip's action messages, refreshes the
    strip every 50 ms and keeps every setting in the settings file from one run to the next.

    Sound files come from the menu, the recent list, a drop on the strip or the last run; each is
    validated before the reader sees it. Message thread only; the audio device thread and the
    reader thread are reached through the streamer.

    File menu ids: 1 open, 2 clear, 3 direct input, 4 quit, 6 file infos, 100.. recent files,
    201 clear the recent list. Options menu ids: 1 device dialog, 4 reset the effect state.
*/
class StandaloneFilterWindow : public juce::DocumentWindow,
                               public juce::MenuBarModel,
                               public juce::ActionListener,
                               public juce::Timer
{
public:
    static constexpr int menuBarHeight = 24;
    static constexpr int maxRecentFiles = 10;

    StandaloneFilterWindow(const AppIdentity& identity, const juce::Colour& background);
    ~StandaloneFilterWindow() override;

    void closeButtonPressed() override;
    /** Gives every native window the window gets (it gets a new one when its title bar
        changes) the family's icon. */
    void parentHierarchyChanged() override;
    /** The modal "Options" dialog: devices, record and sample-rate options; the outputs are
        silent while it is open. */
    virtual void showAudioSettingsDialog();
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int menuIndex, const juce::String& menuName) override;
    void menuItemSelected(int itemId, int menuIndex) override;
    void actionListenerCallback(const juce::String& message) override;
    /** The 50 ms refresh of the player strip; it also reports a take that did not reach its
        file and, once the window is framed, keeps it on a screen. */
    void timerCallback() override;
    juce::PropertiesFile* getGlobalSettings();
    bool keyPressed(const juce::KeyPress& key) override;

    void openFile();
    void clearCurrentFile();
    void displayFileInfos();
    /** The strip's mode: 0 normal (60 px strip), 1 variable speed (80 px); others do nothing. */
    void newMode(int mode);
    /** A speed -2..2 from the strip's speed controls. */
    void setVariableSpeed(float speed);
    /** Live input on or off (the "Direct Input" menu item). */
    void setDirectInput(bool on);

    MyEffect* getEffect() const noexcept { return filter.get(); }
    juce::AudioDeviceManager* getDeviceManager() const noexcept { return deviceManager.get(); }
    AudioFilterStreamer* getStreamer() const noexcept { return streamer.get(); }
    ComponentFilter* getContent() const noexcept { return content; }
    const juce::File& getCurrentFile() const noexcept { return currentFile; }
    const juce::File& getRecordFile() const noexcept { return recordFile; }
    juce::RecentlyOpenedFilesList& getRecentFiles() noexcept { return *recentFiles; }
    const AppIdentity& getIdentity() const noexcept { return identity; }

    /** The title for the current file: "<name> : <file> (<rate>)". */
    juce::String titleWithFile() const;
    /** The family's logo, which the applications show as their icon. */
    static juce::Image familyIcon();
    /** The record file of an application: <music folder>/Zarq/<display name> record.wav */
    static juce::File recordFileFor(const juce::String& displayName);

    static juce::String deviceStoppedText() { return "The audio device stopped\nSelect an audio device in Audio Option panel"; }

protected:
    /** Asks the user for a sound file, starting at `start`; an empty file when cancelled. */
    virtual juce::File chooseSoundFile(const juce::File& start);

private:
    enum class OpenWay
    {
        menu,
        recent,
        drop,
        lastRun
    };

    void openDevice(const juce::XmlElement* savedSetup);
    /** Makes `changes` to the native window's style without showing it. */
    void offTheDesktop(const std::function<void()>& changes);
    /** Places the window at the stored position of its frame (its title bar's top-left), moved
        onto the screen as far as the frame is known before the window shows. */
    void restoreWindowPosition(int x, int y);
    /** Once a window manager has framed the window (the frame is not known before it shows),
        moves it where the whole frame is on a screen (its top-left corner, when the frame is
        larger than the screen), if it is not. */
    void keepFramedWindowOnScreen();
    /** The window with its frame (title bar and borders), when a window manager gave it one. */
    juce::Rectangle<int> frameBounds() const;
    static juce::RectangleList<int> screenAreas();
    void restoreLastFile(double beginLoop, double endLoop);
    /** Keeps aside the copies that append takes onto the record file left unfinished (the
        application ended during the take) and tells the user where they are. */
    void keepLeftoverTakes();
    /** Minimum size: the editor's designed size, the strip and the menu bar. */
    void updateResizeLimits(int stripHeight);
    /** Validates and loads `file`; false (after telling the user, except for the last run's
        file) when it is refused, and nothing changed then. */
    bool openSoundFile(const juce::File& file, OpenWay way, const juce::String& nameInTexts);
    void refuse(const juce::String& fileName, const juce::String& text);
    void applyPlayerMessage(const juce::String& message);
    void startPlayAsked();
    /** Reports a device that stopped by itself (a JACK server that went away), pauses the
        player and closes the device, so that choosing it again opens it anew. */
    void watchDevice();
    void writeSettings();
    double fileLength() const;

    AppIdentity identity;
    /** The family's icon for this window and the dialogs, alerts and file choosers it opens. */
    std::unique_ptr<WindowIconKeeper> windowIcons;
    std::unique_ptr<MyEffect> filter;
    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    std::unique_ptr<AudioFilterStreamer> streamer;
    bool acceptsMultichannelFiles = false;
    ComponentFilter* content = nullptr;
    std::unique_ptr<juce::RecentlyOpenedFilesList> recentFiles;
    juce::File currentFile;
    juce::File recordFile;
    int fileOption = 2, bitsOption = 0;
    bool splitFiles = false;
    int srMode = 1, srQuality = 1;
    bool optionsOpen = false;
    bool deviceWasRunning = false;
    bool placementToCheck = false;
    juce::Point<int> askedFramePosition;
    /** A device lost while running: reported; then released once the audio side has let go of
        it (the player paused); closed at the next refresh, when its own thread has left it. */
    enum class DeviceLoss
    {
        none,
        reported,
        released
    };
    DeviceLoss deviceLoss = DeviceLoss::none;
    juce::AudioIODevice* lostDevice = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandaloneFilterWindow)
};
