// Feeds arbitrary bytes to the update check's handling of the server's answer,
// as the worker reads it: the version is found or refused without a crash,
// and an accepted version sets the status and the notification flag as the
// comparison with this build's version says.
#include "FuzzSupport.h"
#include "PresetFiles.h"
#include "QVUpdateManager.h"
#include "SettingsStore.h"

namespace
{
struct Harness
{
    SettingsStore settings { scratchOptions() };
    QVUpdateManager manager { &settings };

    static juce::PropertiesFile::Options scratchOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "update-answer-fuzzer";
        options.filenameSuffix = "settings";
        options.folderName = juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName();
        return options;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = lastingInstance<Harness>();
    // The worker reads the answer as UTF-8 and refuses anything else.
    const auto answer = presetfiles::utf8Text (data, size);
    if (! answer)
        return 0;
    const auto version = QVUpdateManager::versionInAnswer (*answer);
    if (version.isEmpty())
        return 0;

    auto* file = h.settings.getCommonSettings (true);
    file->removeValue (QVUpdateManager::notificationSettingKey);
    h.manager.handleLatestVersion (version);

    const bool current = version == JucePlugin_VersionString;
    check (h.manager.latestVersion == version);
    check ((int) h.manager.status.getValue()
           == (current ? QVUpdateManager::upToDate : QVUpdateManager::updateAvailable));
    check (file->getBoolValue (QVUpdateManager::notificationSettingKey, ! current) == ! current);
    return 0;
}
