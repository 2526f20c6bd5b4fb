// The platform's per-user folder for application data that stays on this machine.
#pragma once

#include <juce_core/juce_core.h>

// Windows: the shell's local application-data folder. macOS: the user's
// Application Support folder. Elsewhere: $XDG_DATA_HOME when it is an absolute
// path other than the root, else ~/.local/share, the home folder being $HOME
// when that is an absolute path, else the user's entry in the password
// database. An empty file when the platform cannot tell.
juce::File localApplicationDataFolder();
