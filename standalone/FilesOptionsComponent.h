#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Record" page of the options dialog: record mode (overwrite, append, rename), bits per
    sample and whether a take is split into mono files. Splitting cannot be combined with
    appending: choosing both unticks split and shows a warning. */
class FilesOptionsComponent : public juce::Component,
                              public juce::Button::Listener
{
public:
    explicit FilesOptionsComponent(juce::Component* unused = nullptr);
    ~FilesOptionsComponent() override;

    /** 0 overwrite, 1 append, 2 rename (the first ticked; 0 when none). */
    int getConfig() const;
    /** 0 integer 16 bits, 1 integer 24 bits, 2 floating point 32 bits (the first ticked). */
    int getBitsConfig() const;

    void buttonClicked(juce::Button*) override;

    juce::GroupComponent modeGroup;
    juce::ToggleButton overwriteButton;
    juce::ToggleButton appendButton;
    juce::ToggleButton renameButton;
    juce::GroupComponent bitsGroup;
    juce::ToggleButton bits16Button;
    juce::ToggleButton bits24Button;
    juce::ToggleButton bits32Button;
    juce::ToggleButton splitButton;
    juce::Label splitWarning;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilesOptionsComponent)
};
