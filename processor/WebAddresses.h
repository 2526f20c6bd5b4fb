// The maker's addresses on the web. Their hosts are fixed when the plug-in is
// built (HALVERN_UPDATE_SERVER_HOST and HALVERN_WEB_HOST); a build that names
// none gets hosts under the reserved domain ".invalid", which never resolve.
#pragma once

#include <juce_core/juce_core.h>

namespace webaddresses
{
// The update server's version document, fetched once per processor.
juce::URL versionDocument();
// The download page, opened in the browser from the update dialog.
juce::URL downloadPage();
// The online manual, opened in the browser from the menu.
juce::URL manualPage();
} // namespace webaddresses
