// The kit's manual opener and program launcher: the user's language from the locale, the choice
// between an effect's two manuals, and programs started without a shell.

#include "EditorTestSupport.h"
#include "MessageLoop.h"

#include "MyLauncher.h"
#include "MyManual.h"

#include <gtest/gtest.h>

using namespace zarqtest;

TEST(MyManual, TheFileNamesAreTheEffectsAndTheFolderIsTheSharedDocumentationFolder)
{
    const auto folder = juce::File::createTempFile("manuals");
    folder.createDirectory();
    folder.getChildFile("A_Fr.pdf").replaceWithText("%PDF-1.4");
    folder.getChildFile("A_Eng.pdf").replaceWithText("%PDF-1.4");

    MyManual manual("A_Fr.pdf", "A_Eng.pdf");
    EXPECT_EQ(manual.choose(folder, "fr"), folder.getChildFile("A_Fr.pdf"));
    EXPECT_EQ(manual.choose(folder, "en"), folder.getChildFile("A_Eng.pdf"));
    EXPECT_FALSE(MyManual("B_Fr.pdf", "B_Eng.pdf").choose(folder, "fr").existsAsFile());
    EXPECT_EQ(manual.folder, juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
                                 .getChildFile("Documentation/Zarq Tools"));

    // open() hands the opener the argument vector of the chosen file, and nothing when missing.
    std::vector<juce::StringArray> opened;
    manual.opener = [&](const juce::StringArray& arguments) {
        opened.push_back(arguments);
        return true;
    };
    manual.folder = folder;
    {
        ScopedLocale locale("fr_FR.UTF-8", nullptr, nullptr);
        manual.open();
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MyManual::openCommand(folder.getChildFile("A_Fr.pdf")));
    folder.deleteRecursively();
    manual.open();
    EXPECT_EQ(opened.size(), 1u);
}

TEST(MyManual, TheLanguageComesFromTheLocaleVariablesInTheirOrderOfPrecedence)
{
    struct Case
    {
        const char *all, *messages, *lang, *language;
    };
    const Case cases[] = {
        { nullptr, nullptr, "fr_FR.UTF-8", "fr" },       { nullptr, "de_DE@euro", "fr_FR.UTF-8", "de" },
        { "pt_BR.UTF-8", "de_DE", "fr_FR", "pt" },        { "", "", "fra", "fra" },
        { nullptr, nullptr, "C.UTF-8", "" },             { nullptr, nullptr, nullptr, "" },
    };
    for (const auto& c : cases)
    {
        ScopedLocale locale(c.all, c.messages, c.lang);
        EXPECT_EQ(MyManual::userLanguage(), c.language) << (c.lang != nullptr ? c.lang : "-");
    }
}

TEST(MyLauncher, StartsProgramsWithoutAShellAndCollectsThemWhenTheyEnd)
{
    MyLauncher launcher;
    const auto marker = juce::File::createTempFile("launched");
    // A shell would expand the quote and the semicolon; as one argument they are a file name.
    ASSERT_TRUE(launcher.launch({ "touch", marker.getFullPathName() + ";x" }));
    EXPECT_EQ(launcher.getNumRunning(), 1);
    EXPECT_TRUE(runMessageLoopUntil([&] { return launcher.getNumRunning() == 0; }, 5000));
    const auto created = juce::File(marker.getFullPathName() + ";x");
    EXPECT_TRUE(created.existsAsFile());
    created.deleteFile();
    EXPECT_FALSE(launcher.launch({}));
}
