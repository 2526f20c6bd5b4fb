// The per-user data folder as the platform layer finds it on this system.
#include "UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Sets or unsets an environment variable for the scope, then puts it back.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, std::optional<std::string> value) : name (variableName)
    {
        if (const char* current = std::getenv (name))
            previous = current;
        apply (value);
    }
    ~ScopedEnvironment() { apply (previous); }

private:
    void apply (const std::optional<std::string>& value)
    {
        if (value)
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace

#if JUCE_LINUX || JUCE_BSD
TEST (UserDataFolder, FollowsTheXdgDataHomeAndFallsBackToTheHomeFolder)
{
    struct Case
    {
        std::optional<std::string> dataHome, home;
        const char* expected;
    };
    const Case cases[] = {
        { "/data/home", "/home/user", "/data/home" },
        { std::nullopt, "/home/user", "/home/user/.local/share" },
        { "", "/home/user", "/home/user/.local/share" },
        { "relative/path", "/home/user", "/home/user/.local/share" },
        { std::nullopt, std::nullopt, "" },
        { std::nullopt, "not/absolute", "" },
    };
    for (const auto& c : cases)
    {
        ScopedEnvironment dataHome ("XDG_DATA_HOME", c.dataHome), home ("HOME", c.home);
        EXPECT_EQ (localApplicationDataFolder().getFullPathName(), juce::String (c.expected))
            << c.dataHome.value_or ("(unset)") << ", " << c.home.value_or ("(unset)");
    }
}
#endif
