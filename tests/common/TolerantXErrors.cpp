// Kept in a file of its own: the X11 headers' macros clash with framework names.
#include "TolerantXErrors.h"

#if defined(__linux__)
 #include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

void installTolerantXErrorHandler()
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);
}
#else
void installTolerantXErrorHandler() {}
#endif
