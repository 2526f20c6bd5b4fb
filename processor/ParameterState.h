// Putting a whole state tree in place of the parameter state's.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Replaces the live tree with tree under the parameter state's lock. A parameter
// that the tree has no "PARAM" child for keeps its current value: its child is
// added carrying that value, as the framework would otherwise reset it to its
// default when it appends the missing child itself. A child whose value is not
// a finite number counts as one without a value: its parameter takes the default.
void replaceParameterState (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree);
