// Runs the processor tests with the framework's message manager in place.
#include "ModuleGlobals.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    installTolerantXErrorHandler();
    testing::InitGoogleTest (&argc, argv);

    // The data folder is fixed when the program loads; refuse to run against the
    // user's. A child started without a data home only looks at where it lies.
    const juce::String dataHome (std::getenv ("XDG_DATA_HOME"));
    const bool onlyLooking = testing::GTEST_FLAG (list_tests) || std::getenv ("HALVERN_TEST_ONLY_LOCATES_DATA_FOLDER") != nullptr;
    if (! onlyLooking && (dataHome.isEmpty() || ! dataFolder.isAChildOf (juce::File (dataHome))))
    {
        std::fprintf (stderr, "Run these tests through ctest, which points XDG_DATA_HOME into the build tree.\n");
        return 1;
    }
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
