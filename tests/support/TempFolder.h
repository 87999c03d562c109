#pragma once

#include <juce_core/juce_core.h>

namespace zarqtest
{
/** A folder under the system's temp folder, deleted with everything in it at the end of scope. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }
    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
} // namespace zarqtest
