#include "FuzzSupport.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

// The framework is set up once and never shut down: the process ends without
// running its teardown.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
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
