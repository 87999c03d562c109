/*
 * Makes a randomly named temp folder on construction and deletes it recursively on destruction.
 */
#include "TempFolder.h"

namespace zarqtest
{
TempFolder::TempFolder()
{
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getChildFile("zarq-test-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    // Clears read-only flags throughout the tree first, so deletion isn't blocked.
    folder.setReadOnly(false, true);
    folder.deleteRecursively();
}
} // namespace zarqtest
