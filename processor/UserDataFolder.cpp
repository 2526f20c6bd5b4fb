#include "UserDataFolder.h"

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#elif ! JUCE_MAC
 #include <cerrno>
 #include <cstdlib>
 #include <pwd.h>
 #include <unistd.h>
 #include <vector>
#endif

#if ! JUCE_WINDOWS && ! JUCE_MAC
namespace
{
// An absolute path that is not the root itself: the data folder never lies at
// a relative path (it would follow the host's working folder) or directly
// under the root.
bool isUsableBase (const juce::String& path) { return juce::File::isAbsolutePath (path) && ! juce::File (path).isRoot(); }

// The home folder the password database gives the user, or empty.
juce::String homeFromPasswordDatabase()
{
    const auto suggested = ::sysconf (_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer ((size_t) (suggested > 0 ? suggested : 4096));
    passwd entry {};
    passwd* found = nullptr;
    int error = 0;
    constexpr size_t largestBuffer = 1 << 20;
    while ((error = ::getpwuid_r (::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < largestBuffer)
        buffer.resize (buffer.size() * 2);
    return error == 0 && found != nullptr && entry.pw_dir != nullptr ? juce::String::fromUTF8 (entry.pw_dir)
                                                                     : juce::String();
}

// $HOME when it is an absolute path, as the framework's own home look-up
// takes it, else the password database's entry for the user.
juce::String homeFolder()
{
    const juce::String home (std::getenv ("HOME"));
    return juce::File::isAbsolutePath (home) ? home : homeFromPasswordDatabase();
}
} // namespace
#endif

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
    if (isUsableBase (dataHome))
        return juce::File (dataHome);

    const auto home = homeFolder();
    if (juce::File::isAbsolutePath (home))
        return juce::File (home).getChildFile (".local/share");
    return {};
#endif
}
