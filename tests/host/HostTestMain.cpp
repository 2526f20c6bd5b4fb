// Runs the host tests with the framework's message manager in place: the
// framework's VST3 hosting creates and talks to the plug-in on this thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include "TolerantXErrors.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    installTolerantXErrorHandler();
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
