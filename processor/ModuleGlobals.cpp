#include "ModuleGlobals.h"
#include "UserDataFolder.h"

namespace
{
// Joined onto an empty base the names would make a folder directly under the
// root; without a base there is no data folder.
juce::File dataFolderUnder (const juce::File& base)
{
    return base == juce::File() ? juce::File() : base.getChildFile ("Quorvatone").getChildFile ("Halvern 470 Levelwright");
}
} // namespace

const juce::File dataFolder = dataFolderUnder (localApplicationDataFolder());
const juce::String presetFileExtension { ".preset" };
const juce::Identifier presetNameId { "presetName" };
