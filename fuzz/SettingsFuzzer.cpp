// Feeds arbitrary bytes to the settings file, then reads them as the editor
// (its size ratio, the update dialog's flag) and the update check (a newer
// version found) do. Whatever the file, the reads end; the update check keeps
// a flag that was there and sets one that was not; and the file saved after
// reads back with the same keys and values. A save may fail only for a file
// so near its bound that the flag does not fit: then it is the flag alone that
// reads back absent.
#include "FuzzSupport.h"
#include "HalvernL470Processor.h"
#include "ModuleGlobals.h"
#include "QVUpdateManager.h"
#include "SettingsStore.h"

namespace
{
const juce::String notificationKey { QVUpdateManager::notificationSettingKey };

// What the editor and the update check leave in the settings; hadFlag tells
// whether the update check found its flag there.
juce::StringPairArray useSettings (SettingsStore& store, bool& hadFlag)
{
    auto* settings = store.getCommonSettings (true);
    settings->getDoubleValue ("sizeRatio", 0.4);
    hadFlag = settings->containsKey (notificationKey);
    const auto flag = settings->getValue (notificationKey);

    QVUpdateManager manager { &store };
    manager.handleLatestVersion ("999.0.0");
    check (settings->getValue (notificationKey) == (hadFlag ? flag : "1"));
    return settings->getAllProperties();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto options = HalvernL470Processor::settingsOptions();
    dataFolder.createDirectory();
    writeFile (options.getDefaultFile(), data, size);

    // Keys are case-sensitive, as in the settings.
    juce::StringPairArray used { false };
    bool hadFlag = false, saved = false;
    {
        SettingsStore store { options };
        used = useSettings (store, hadFlag);
        saved = store.saveIfNeeded();
    }
    if (! saved)
    {
        check (! hadFlag);
        used.remove (juce::StringRef (notificationKey));
    }

    SettingsStore reader { options };
    const auto& reread = reader.getUserSettings()->getAllProperties();
    check (reread.getAllKeys() == used.getAllKeys());
    for (const auto* key : { "sizeRatio", QVUpdateManager::notificationSettingKey })
        check (reread.getValue (key, "(absent)") == used.getValue (key, "(absent)"));
    return 0;
}
