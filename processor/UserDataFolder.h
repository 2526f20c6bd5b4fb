// The platform's per-user folder for application data that stays on this machine.
#pragma once

#include <juce_core/juce_core.h>

// Windows: the shell's local application-data folder. macOS: the user's
// Application Support folder. Elsewhere: $XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share. An empty file when the platform cannot tell.
juce::File localApplicationDataFolder();
