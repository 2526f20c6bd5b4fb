/*
 * Restarts the running test program through posix_spawn with a filter for a single test, and turns
 * the child's end into one integer. Starting and waiting are joined only by the process id, so a
 * caller can work beside the child between the two. A failed start travels as -1 into the wait,
 * which hands it on. Values reach the child through its environment, where childVariable reads
 * them.
 */
#include "ChildTest.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace halvern::test
{
namespace
{
std::string thisProgram()
{
    std::string path (4096, '\0');
    // readlink writes no terminating zero, so the length it returns has to cut the string; 0 or -1
    // gives an empty path, which later stops the start.
    const auto length = ::readlink ("/proc/self/exe", path.data(), path.size());
    return length > 0 ? path.substr (0, (size_t) length) : std::string();
}
} // namespace

int startTestInChildProcess (const std::string& testName, const EnvironmentVariables& variables,
                             const std::vector<std::string>& removedVariables)
{
    const auto program = thisProgram();
    std::vector<std::string> arguments { program, "--gtest_filter=" + testName, "--gtest_also_run_disabled_tests" };

    std::vector<std::string> environment;
    // A variable given replaces the inherited one: getenv finds the first.
    const auto isRemoved = [&] (const std::string& variable) {
        const auto name = variable.substr (0, variable.find ('='));
        return std::find (removedVariables.begin(), removedVariables.end(), name) != removedVariables.end()
               || std::any_of (variables.begin(), variables.end(), [&name] (const auto& given) { return given.first == name; });
    };
    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (! isRemoved (*variable))
            environment.emplace_back (*variable);
    for (const auto& [name, value] : variables)
        environment.push_back (name + "=" + value);

    // The pointers lead into the strings themselves, so both vectors of strings must stay alive
    // and unchanged until posix_spawn has returned. The null at the end marks where each list
    // stops.
    const auto pointers = [] (std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts)
            list.push_back (text.data());
        list.push_back (nullptr);
        return list;
    };
    auto argv = pointers (arguments);
    auto envp = pointers (environment);

    // posix_spawn, unlike fork, runs nothing of this (threaded) process in the
    // child before the program starts again.
    pid_t child = -1;
    if (program.empty() || ::posix_spawn (&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return child;
}

int waitForChildProcess (int processId, int timeoutSeconds)
{
    // Besides passing on a failed start, this keeps 0 and negative numbers from waitpid and kill,
    // which take them as groups of processes.
    if (processId <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (timeoutSeconds);
    for (;;)
    {
        int status = 0;
        const auto ended = ::waitpid (processId, &status, WNOHANG);
        // A child ended by a signal has no exit status and counts as -1, so a crash cannot pass
        // for success.
        if (ended == processId)
            return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
        if (ended < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill (processId, SIGKILL);
            ::waitpid (processId, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}

int runTestInChildProcess (const std::string& testName, const EnvironmentVariables& variables, int timeoutSeconds)
{
    return waitForChildProcess (startTestInChildProcess (testName, variables), timeoutSeconds);
}

std::string childVariable (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? value : "";
}

bool dropRootPowers()
{
    if (::geteuid() != 0)
        return true;
    constexpr uid_t nobody = 65534;
    // The order matters: once the user id is changed, the process may no longer change its groups.
    // Setting the real, effective and saved ids together leaves no root id to return to.
    return ::setgroups (0, nullptr) == 0 && ::setresgid (nobody, nobody, nobody) == 0
           && ::setresuid (nobody, nobody, nobody) == 0 && ::geteuid() == nobody;
}
} // namespace halvern::test
