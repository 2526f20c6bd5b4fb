// Tests that need a process of their own: one that lacks root's powers (so that
// file permissions count even when the suite runs as root), one that may not
// write past a size, or a second instance working beside this one. The child
// is this very test program, started again to run one disabled test.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace halvern::test
{
using EnvironmentVariables = std::vector<std::pair<std::string, std::string>>;

// Starts this program again to run the one test named (as a filter names it,
// "Suite.DISABLED_Case"), with the variables set in its environment, and
// waits for it: its exit status (0 when the test passed), or -1 when it could
// not be started or did not end within timeoutSeconds (it is then killed).
int runTestInChildProcess (const std::string& testName, const EnvironmentVariables& variables,
                           int timeoutSeconds = 60);

// Starts the test as above without waiting, with the variables named in
// removedVariables left out of its environment; finish with waitForChildProcess.
int startTestInChildProcess (const std::string& testName, const EnvironmentVariables& variables,
                             const std::vector<std::string>& removedVariables = {});
int waitForChildProcess (int processId, int timeoutSeconds = 60);

// In a child: the value of a variable the parent set, or empty.
std::string childVariable (const char* name);

// In a child: gives up root's powers for good, becoming the unprivileged user
// "nobody", so that permission bits hold. True when the process has no such
// powers afterwards.
bool dropRootPowers();
} // namespace halvern::test
