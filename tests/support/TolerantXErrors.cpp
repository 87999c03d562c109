/*
 * Installs, through Xlib loaded at run time, an X error handler that ignores every error.
 */
#include "TolerantXErrors.h"

#include <dlfcn.h>

namespace zarqtest
{
void installTolerantXErrorHandler()
{
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    // Without libX11 or its symbol, nothing is installed.
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
            set([](void*, void*) { return 0; });
}
} // namespace zarqtest
