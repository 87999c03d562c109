#include "ArdourInTheProcess.h"

// What libardour exports; the effects look it up by its name in the process.
namespace ARDOUR
{
extern const char* revision;
__attribute__((visibility("default"))) const char* revision = nullptr;
}

namespace zarqtest
{
ArdourInTheProcess::ArdourInTheProcess(const char* text) : previous(ARDOUR::revision)
{
    ARDOUR::revision = text;
}

ArdourInTheProcess::~ArdourInTheProcess()
{
    ARDOUR::revision = previous;
}
} // namespace zarqtest
