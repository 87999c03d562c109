/*
 * Runs the asynchronous Save and Load dialogs for preset files. Each call replaces the single
 * chooser member, which keeps the open dialog alive. The callbacks hold a weak reference to this
 * object and return when it is gone. Save writes through a temporary file; Load streams the chosen
 * file straight into the effect.
 */
#include "MyPresetFiles.h"

#include "MyEffect.h"

MyPresetFiles::MyPresetFiles(MyEffect& e, juce::String ext) : effect(e), extension(std::move(ext)) {}

MyPresetFiles::~MyPresetFiles()
{
    chooser.reset();
}

void MyPresetFiles::save()
{
    // Kept as a member because `launchAsync` needs the chooser alive until its callback runs.
    chooser = std::make_unique<juce::FileChooser>("save configuration", juce::File(), pattern());
    juce::WeakReference<MyPresetFiles> self(this);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting;
    chooser->launchAsync(flags, [self](const juce::FileChooser& chosen) {
        auto file = chosen.getResult();
        // An empty result means the dialog was cancelled.
        if (self == nullptr || file == juce::File())
            return;
        // For example, "bank" becomes "bank.zqt", and "bank.zqt" stays as it is.
        if (! file.hasFileExtension(self->extension))
            file = file.withFileExtension(self->extension);
        juce::TemporaryFile temporary(file);
        {
            juce::FileOutputStream out(temporary.getFile());
            // When the temporary file cannot be opened, the target is left untouched.
            if (! out.openedOk())
                return;
            self->effect.saveSelf(&out);
        }
        temporary.overwriteTargetFileWithTemporary();
    });
}

void MyPresetFiles::load()
{
    chooser = std::make_unique<juce::FileChooser>("load configuration", juce::File(), pattern());
    juce::WeakReference<MyPresetFiles> self(this);
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    chooser->launchAsync(flags, [self](const juce::FileChooser& chosen) {
        const auto file = chosen.getResult();
        // A missing path or a directory does nothing.
        if (self == nullptr || ! file.existsAsFile())
            return;
        juce::FileInputStream in(file);
        self->effect.loadSelf(&in);
    });
}
