// Paths that name other things than plain files (FIFOs, links), and what a
// folder holds, for the tests of the code that reads and writes such paths.
#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <sys/stat.h>

namespace halvern::test
{
std::string pathOf (const juce::File& file);
// What the path itself names: a link's own status, not its target's.
struct stat statusOf (const juce::File& file);
// Each creates its folder first; a failure fails the calling test.
juce::File makeFifo (const juce::File& file);
juce::File makeLink (const juce::File& file, const juce::String& target);
// The names of a folder's files and folders, sorted.
juce::StringArray namesIn (const juce::File& folder);
} // namespace halvern::test
