// A temporary folder of this test process's own. Test programs run side by
// side, and a name picked as "not yet taken" in the shared temporary folder
// could be picked by two of them at once.
#pragma once

#include <juce_core/juce_core.h>

namespace halvern::test
{
// Made on first use inside the system's temporary folder, removed with
// everything in it when the process ends.
juce::File processTemporaryFolder();
} // namespace halvern::test
