// The program's globals, built once when the module is loaded.
#pragma once

#include <juce_core/juce_core.h>

// The user's local application-data folder, then "Quorvatone", then
// "Halvern 470 Levelwright": settings, user presets and favourites live here.
// Empty when the platform names no such folder.
extern const juce::File dataFolder;
// The extension of preset files, dot included.
extern const juce::String presetFileExtension;
// The state tree's property that holds the current preset's name.
extern const juce::Identifier presetNameId;
