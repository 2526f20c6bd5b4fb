// Under a bare X server (no window manager) Xlib's default error handler ends
// the process on harmless errors such as BadAtom; tests that open windows use a
// handler that only ignores them. Call first thing in main. No-op without X11.
#pragma once

void installTolerantXErrorHandler();
