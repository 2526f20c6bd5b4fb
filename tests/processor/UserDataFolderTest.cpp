// The per-user data folder as the platform layer finds it on this system.
#include "ChildTest.h"
#include "ModuleGlobals.h"
#include "UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace
{
// Sets or unsets an environment variable for the scope, then puts it back.
class ScopedEnvironment
{
public:
    // Only the pointer to the variable name is kept, so the name must outlive the scope; the
    // callers here pass string literals.
    ScopedEnvironment (const char* variableName, std::optional<std::string> value) : name (variableName)
    {
        // The old value is copied into a string before apply runs, because setenv or unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* current = std::getenv (name))
            previous = current;
        apply (value);
    }
    ~ScopedEnvironment() { apply (previous); }

private:
    void apply (const std::optional<std::string>& value)
    {
        // An empty string is still set, which differs from unset; the cases below exercise both.
        if (value)
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    const char* name;
    // Stays empty if the variable was not set, so the destructor unsets it again rather than
    // leaving it blank.
    std::optional<std::string> previous;
};

// The user's home folder as the password database gives it.
std::string homeInPasswordDatabase()
{
    // Looks the user up by id, so the answer does not depend on HOME. A missing entry or folder
    // yields an empty string.
    const auto* entry = ::getpwuid (::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}
} // namespace

#if JUCE_LINUX || JUCE_BSD
TEST (UserDataFolder, FollowsTheXdgDataHomeAndFallsBackToTheHomeFolder)
{
    const auto fromDatabase = homeInPasswordDatabase() + "/.local/share";
    // Stops here if there is no home entry, since the fallback cases would otherwise expect a bare
    // "/.local/share".
    ASSERT_NE (homeInPasswordDatabase(), "");
    struct Case
    {
        std::optional<std::string> dataHome, home;
        std::string expected;
    };
    // A data home counts only if it is absolute and not the root: "relative/path" and "/" both
    // give way to HOME. HOME itself may be "/", giving "/.local/share" with a single slash, but an
    // empty or relative HOME gives way to the password database.
    const Case cases[] = {
        { "/data/home", "/home/user", "/data/home" },
        { std::nullopt, "/home/user", "/home/user/.local/share" },
        { "", "/home/user", "/home/user/.local/share" },
        { "relative/path", "/home/user", "/home/user/.local/share" },
        { "/", "/home/user", "/home/user/.local/share" },
        { std::nullopt, "/", "/.local/share" },
        { std::nullopt, std::nullopt, fromDatabase },
        { std::nullopt, "", fromDatabase },
        { "relative/path", "not/absolute", fromDatabase },
    };
    for (const auto& c : cases)
    {
        // Both variables are restored at the end of each pass, so no case sees the previous one's
        // values.
        ScopedEnvironment dataHome ("XDG_DATA_HOME", c.dataHome), home ("HOME", c.home);
        EXPECT_EQ (localApplicationDataFolder().getFullPathName(), juce::String (c.expected))
            << c.dataHome.value_or ("(unset)") << ", " << c.home.value_or ("(unset)");
    }
}

// As a service or a sandboxed host may run the plug-in: neither variable set.
TEST (UserDataFolder, WithoutHomeOrDataHomeTheDataFolderLiesInThePasswordDatabasesHome)
{
    using namespace halvern::test;
    const auto expected = homeInPasswordDatabase() + "/.local/share/Quorvatone/Halvern 470 Levelwright";
    const auto child = startTestInChildProcess ("UserDataFolderChild.DISABLED_LiesWhereTheParentExpects",
                                                { { "HALVERN_TEST_ONLY_LOCATES_DATA_FOLDER", "1" },
                                                  { "HALVERN_EXPECTED_DATA_FOLDER", expected } },
                                                { "HOME", "XDG_DATA_HOME" });
    EXPECT_EQ (waitForChildProcess (child), 0);
}

// The DISABLED_ prefix keeps this out of ordinary runs, as it needs the environment its parent
// test prepares.
TEST (UserDataFolderChild, DISABLED_LiesWhereTheParentExpects)
{
    ASSERT_EQ (std::getenv ("HOME"), nullptr);
    ASSERT_EQ (std::getenv ("XDG_DATA_HOME"), nullptr);
    EXPECT_EQ (dataFolder.getFullPathName(), juce::String (halvern::test::childVariable ("HALVERN_EXPECTED_DATA_FOLDER")));
}
#endif
