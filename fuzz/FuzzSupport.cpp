#include "FuzzSupport.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
bool namesArtifactPath (const char* argument)
{
    const juce::String text (argument);
    return text.startsWith ("-artifact_prefix=") || text.startsWith ("-exact_artifact_path=");
}

// libFuzzer writes what it finds into the working folder unless told
// otherwise, which from a checkout would be the repository itself: a run
// that names no place for its findings writes them into the build tree.
void defaultArtifactPrefix (int& argc, char**& argv)
{
    if (std::any_of (argv, argv + argc, namesArtifactPath))
        return;

    const juce::File folder (HALVERN_FUZZ_ARTIFACT_FOLDER);
    folder.createDirectory();
    const auto target = juce::File (argv[0]).getFileName();
    static const auto prefix = ("-artifact_prefix=" + folder.getChildFile (target).getFullPathName() + "-").toStdString();
    static std::vector<char*> arguments (argv, argv + argc);
    arguments.push_back (const_cast<char*> (prefix.c_str()));
    arguments.push_back (nullptr);
    argc = (int) arguments.size() - 1;
    argv = arguments.data();
}
} // namespace

// The framework is set up once and never shut down: the process ends without
// running its teardown.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    defaultArtifactPrefix (*argc, *argv);
    juce::initialiseJuce_GUI();
    return 0;
}

void check (bool condition, int line)
{
    if (condition)
        return;
    std::fprintf (stderr, "check failed at line %d\n", line);
    std::abort();
}

void writeFile (const juce::File& file, const uint8_t* data, size_t size)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    out.write (data, size);
}
