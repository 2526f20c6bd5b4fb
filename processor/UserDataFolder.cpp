#include "UserDataFolder.h"

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#endif

#include <cstdlib>

juce::File localApplicationDataFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH] {};
    if (SHGetSpecialFolderPathW (nullptr, path, CSIDL_LOCAL_APPDATA, FALSE))
        return juce::File (juce::String (path));
    return {};
#elif JUCE_MAC
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Application Support");
#else
    const juce::String dataHome (std::getenv ("XDG_DATA_HOME"));
    if (juce::File::isAbsolutePath (dataHome))
        return juce::File (dataHome);

    const juce::String home (std::getenv ("HOME"));
    if (juce::File::isAbsolutePath (home))
        return juce::File (home).getChildFile (".local/share");
    return {};
#endif
}
