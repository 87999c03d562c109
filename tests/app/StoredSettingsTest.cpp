#include "StoredSettings.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace zarqtest;

namespace
{
/** XDG_CONFIG_HOME points into a temp folder for one test. */
class SettingsFolder
{
public:
    SettingsFolder()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previous = old;
        setenv("XDG_CONFIG_HOME", folder.get().getFullPathName().toRawUTF8(), 1);
    }
    ~SettingsFolder()
    {
        StoredSettings::deleteInstance();
        if (previous.isNotEmpty())
            setenv("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    juce::File settingsFile() const { return folder.file("Zarq/Zarq Test.settings"); }

private:
    TempFolder folder;
    juce::String previous;
};
} // namespace

TEST(StoredSettings, TheFileLivesUnderXdgConfigHomeAndIsWrittenWhenTheHolderGoes)
{
    SettingsFolder folder;
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getFile(), folder.settingsFile());
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
    StoredSettings::deleteInstance();

    ASSERT_TRUE(folder.settingsFile().existsAsFile());
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty());
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.25);
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsBadAndTheRunStartsFromDefaults)
{
    const char* garbage[] = { "not xml at all", "<?xml version=\"1.0\"?>\n<OTHER><VALUE name=\"Gain\" val=\"0.1\"/></OTHER>",
                              "<PROPERTIES><VALUE name=", "\x01\x02\x03\x04garbage" };
    for (const char* text : garbage)
    {
        SettingsFolder folder;
        ASSERT_TRUE(folder.settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE(folder.settingsFile().replaceWithData(text, strlen(text)));

        StoredSettings::getInstance()->init("Zarq Test");
        auto* settings = StoredSettings::getInstance();
        const auto kept = folder.settingsFile().withFileExtension("settings.bad");
        EXPECT_TRUE(kept.existsAsFile()) << text;
        EXPECT_EQ(kept.loadFileAsString(), juce::String(text)) << "kept as it was";
        EXPECT_TRUE(settings->getLoadProblem().contains(kept.getFullPathName())) << settings->getLoadProblem();
        EXPECT_EQ(settings->getProps()->getAllProperties().size(), 0) << "defaults";

        settings->getProps()->setValue("Gain", 0.5);
        StoredSettings::deleteInstance();
        EXPECT_EQ(kept.loadFileAsString(), juce::String(text)) << "the run's exit leaves it alone";
        StoredSettings::getInstance()->init("Zarq Test");
        EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty()) << "the new file reads";
        EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.5);
    }
}
