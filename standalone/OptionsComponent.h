#pragma once

#include "FilesOptionsComponent.h"
#include "ResamplingOptionsComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MyAudioDeviceSelectorComponent;

/** The "Options" dialog: tabs "Audio" (the caller's device panel, not owned), "Record" and
    "Sample Rate". The caller sets the five options, calls `show()` and reads them back; the
    dialog applies nothing itself and has no cancel (Escape keeps every change). The setters
    tick silently. */
class OptionsComponent : public juce::Component
{
public:
    explicit OptionsComponent(MyAudioDeviceSelectorComponent* devicePanel);
    ~OptionsComponent() override;

    /** Modal: returns when the user closes the dialog. */
    void show();

    /** Record mode: 1 append, 2 rename, any other value overwrite. */
    void setConfig(int mode);
    int getConfig() const;
    /** Bits index: 1 24 bits, 2 32 bits float, any other value 16 bits. */
    void setBitsConfig(int index);
    int getBitsConfig() const;
    void setSplitConfig(bool split);
    bool getSplitConfig() const;
    /** 0 from the input file, any other value from the sound card (true). */
    void setSrConfig(int mode);
    bool getSrConfig() const;
    /** 0 normal, any other value high (true). */
    void setQualityConfig(int quality);
    bool getQualityConfig() const;

    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    FilesOptionsComponent& getRecordPage() noexcept { return *recordPage; }
    ResamplingOptionsComponent& getSampleRatePage() noexcept { return *sampleRatePage; }

private:
    // The look outlives the tabs that use it.
    std::unique_ptr<juce::LookAndFeel_V3> tabsLook;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<FilesOptionsComponent> recordPage;
    std::unique_ptr<ResamplingOptionsComponent> sampleRatePage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OptionsComponent)
};
