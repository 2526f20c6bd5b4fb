#include "WebAddresses.h"

namespace webaddresses
{
namespace
{
juce::URL secureAddress (const char* host, const char* path)
{
    return juce::URL (juce::String ("https://") + host + path);
}
} // namespace

juce::URL versionDocument() { return secureAddress (HALVERN_UPDATE_SERVER_HOST, "/HALVERN470currentVersion.json"); }

juce::URL downloadPage() { return secureAddress (HALVERN_WEB_HOST, "/downloads"); }

juce::URL manualPage() { return secureAddress (HALVERN_WEB_HOST, "/manuals/halvern470"); }
} // namespace webaddresses
