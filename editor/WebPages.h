// The maker's web pages that the editor opens in the user's browser. Their
// host is fixed when the plug-in is built, never read at run time.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

juce::URL manualPage();
juce::URL downloadPage();

// Opens a page; the default is the framework's launch in the default browser,
// whose result is ignored: a page that does not open shows nothing.
using BrowserLauncher = std::function<void (const juce::URL& page)>;
void launchInDefaultBrowser (const juce::URL& page);
