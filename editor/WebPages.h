// Opening the maker's web pages (webaddresses) in the user's browser.
#pragma once

#include "WebAddresses.h"

#include <functional>

// Opens a page; the default is the framework's launch in the default browser,
// whose result is ignored: a page that does not open shows nothing.
using BrowserLauncher = std::function<void (const juce::URL& page)>;
void launchInDefaultBrowser (const juce::URL& page);
