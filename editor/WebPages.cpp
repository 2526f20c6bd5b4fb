/*
 * Wraps the URL's member call in a function that BrowserLauncher can hold.
 */
#include "WebPages.h"

void launchInDefaultBrowser (const juce::URL& page) { page.launchInDefaultBrowser(); }
