/*
 * Hands out one folder per process, named after the process id: a static object makes it on the
 * first call, and its destructor removes it at exit.
 */
#include "ProcessTemporaryFolder.h"

#include <unistd.h>

namespace halvern::test
{
namespace
{
struct OwnFolder
{
    OwnFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("halvern-tests-" + juce::String ((int) ::getpid())))
    {
        // Process ids are reused, so a folder of this name may remain from an earlier run.
        folder.deleteRecursively();
        folder.createDirectory();
    }
    ~OwnFolder() { folder.deleteRecursively(); }

    const juce::File folder;
};
} // namespace

juce::File processTemporaryFolder()
{
    static const OwnFolder own;
    return own.folder;
}
} // namespace halvern::test
