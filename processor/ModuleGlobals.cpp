#include "ModuleGlobals.h"
#include "UserDataFolder.h"

const juce::File dataFolder =
    localApplicationDataFolder().getChildFile ("Quorvatone").getChildFile ("Halvern 470 Levelwright");
const juce::String presetFileExtension { ".preset" };
const juce::Identifier presetNameId { "presetName" };
