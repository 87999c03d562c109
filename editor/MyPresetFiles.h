#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MyEffect;

/** The Save and Load buttons' file choosers: Save writes the effect's preset file (saveSelf)
    under a name the user picks, the extension added when missing, through a temporary file
    moved over the target so that a failed write leaves the old file; Load reads a chosen file
    (loadSelf). Both choosers are asynchronous; a choice that arrives after this object is gone
    does nothing. Message thread only. */
class MyPresetFiles
{
public:
    /** `extension` without the dot, for instance "zqt". */
    MyPresetFiles(MyEffect& effect, juce::String extension);
    ~MyPresetFiles();

    void save();
    void load();

private:
    juce::String pattern() const { return "*." + extension; }

    MyEffect& effect;
    const juce::String extension;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE(MyPresetFiles)
    JUCE_DECLARE_NON_COPYABLE(MyPresetFiles)
};
