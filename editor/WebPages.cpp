#include "WebPages.h"

#ifndef HALVERN_WEB_HOST
 #error "HALVERN_WEB_HOST, the maker's web host, comes from the build"
#endif

namespace
{
juce::URL onWebHost (const char* path) { return juce::URL (juce::String (HALVERN_WEB_HOST) + path); }
} // namespace

juce::URL manualPage() { return onWebHost ("/manuals/halvern470"); }

juce::URL downloadPage() { return onWebHost ("/downloads"); }

void launchInDefaultBrowser (const juce::URL& page) { page.launchInDefaultBrowser(); }
