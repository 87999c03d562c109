// Opening sound files: the three ways a user opens one, the last run's file, and the "Files"
// menu's commands. Every way validates the file before the reader sees it.
#include "StandaloneFilterWindow.h"

#include "ComponentFilter.h"

namespace
{
// Builds a throwaway format manager with only the basic formats registered, just to get the
// chooser's pattern covering all of them.
juce::String soundFileWildcard()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return formats.getWildcardForAllFormats();
}
} // namespace

void StandaloneFilterWindow::refuse(const juce::String& fileName, const juce::String& text)
{
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, "Error in reading " + fileName, text);
}

// Checks run in order (validity, channel count, clash with the record or take file, reader
// creation), and the first failure returns false with the current file untouched. Only a last-run
// open stays silent and skips restoring loop and playback. Only a recent-list open pauses playback
// before the reader changes. Every way except a recent-list open adds the file to the recent list.
bool StandaloneFilterWindow::openSoundFile(const juce::File& file, OpenWay way, const juce::String& nameInTexts)
{
    const bool tell = way != OpenWay::lastRun;
    const auto fileName = file.getFileName();

    // A negative result is taken as not a sound file and a positive one as a channel count that is
    // too high; only zero lets the file through.
    const int check = streamer->validateAudioFile(file);
    if (check < 0)
    {
        if (tell)
            refuse(fileName, nameInTexts + " is not a valid sound file");
        return false;
    }
    if (check > 0)
    {
        if (tell)
            refuse(fileName, nameInTexts + " is a " + juce::String(check) + " channels audio file\n Zarq Tools "
                                 + (way == OpenWay::drop ? juce::String("can read only mono or stereo audio files")
                                                         : "cannot read more than " + juce::String(filter->getMaxInputChannels())
                                                               + " channels"));
        return false;
    }
    if (file == recordFile || file == streamer->getTakeFile())
    {
        if (tell)
            refuse(fileName, nameInTexts + " is already open as a record file");
        return false;
    }

    const bool wasLooping = streamer->getLoop();
    const bool wasPlaying = streamer->isPlaying();
    // Loop and playing state are read before the reader changes so they can be restored after it.
    if (way == OpenWay::recent && wasPlaying)
        streamer->pausePlay();

    if (! streamer->initAudioReader(file))
    {
        // Vanished or became unreadable since the check: the old file plays on.
        if (tell)
            refuse(fileName, nameInTexts + " is not a valid sound file");
        return false;
    }
    currentFile = file;
    if (acceptsMultichannelFiles)
    {
        const auto* reader = streamer->getReader();
        const auto* outBus = filter->getBus(false, 0);
        // The output bus's channel count is used when there is one, else 2.
        streamer->reconfigureEffect(reader->getNumChannels(), outBus != nullptr ? outBus->getNumberOfChannels() : 2);
    }
    streamer->setFileReady(true);
    // A last-run open keeps whatever loop and play state the streamer has after the new reader.
    if (way != OpenWay::lastRun)
    {
        streamer->setLoop(wasLooping);
        if (wasPlaying)
            streamer->startPlay();
    }
    content->getPlayer().openFile(file);
    if (way != OpenWay::recent)
        recentFiles->addFile(file);
    setName(titleWithFile());
    menuItemsChanged();
    return true;
}

juce::File StandaloneFilterWindow::chooseSoundFile(const juce::File& start)
{
    juce::FileChooser chooser("Select a sound file", start, soundFileWildcard());
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

void StandaloneFilterWindow::openFile()
{
    auto* settings = getGlobalSettings();
    const auto initial = settings != nullptr ? settings->getValue("initialFile") : juce::String();
    // The stored folder is used only if it is an absolute path; otherwise the chooser gets a
    // default-constructed File as its start.
    const auto file = chooseSoundFile(juce::File::isAbsolutePath(initial) ? juce::File(initial) : juce::File());
    // A cancelled chooser yields the empty File, so nothing is opened.
    if (file == juce::File())
        return;
    // Only after a successful open, the file's folder (not the file) is remembered for the next
    // chooser.
    if (openSoundFile(file, OpenWay::menu, file.getFileName()) && settings != nullptr)
        settings->setValue("initialFile", file.getParentDirectory().getFullPathName());
}

void StandaloneFilterWindow::clearCurrentFile()
{
    content->getPlayer().clearCurrentFile();
    streamer->clearCurrentFile();
    currentFile = juce::File();
    setName(identity.displayName);
    menuItemsChanged();
}

void StandaloneFilterWindow::displayFileInfos()
{
    // With no reader, only the location line is shown.
    const auto* reader = streamer->getReader();
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::NoIcon, currentFile.getFileName(),
                                      "location : " + currentFile.getParentDirectory().getFullPathName() + "\n"
                                          + (reader != nullptr ? reader->getFileInfos() : juce::String()));
}
