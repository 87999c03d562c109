#pragma once

#include "SpawnedProcess.h"
#include "TempFolder.h"

#include <memory>
#include <string>

namespace zarqtest
{
/** A private X display (Xvfb on a free display number) with a window manager (openbox) that
    frames its windows, as a desktop does: for what only a framed window shows. Children that
    should use it get its name in DISPLAY. */
class ManagedDisplay
{
public:
    ManagedDisplay(int width, int height);
    ~ManagedDisplay();

    /** Whether the display runs and the window manager manages it. */
    bool started() const { return managed; }
    /** ":<number>" */
    const std::string& name() const { return displayName; }
    /** Why it did not start. */
    const std::string& problem() const { return whyNot; }

private:
    TempFolder windowManagerHome; // what it keeps (its log) stays out of the user's home
    std::unique_ptr<SpawnedProcess> server, windowManager;
    std::string displayName, whyNot;
    bool managed = false;
};
} // namespace zarqtest
