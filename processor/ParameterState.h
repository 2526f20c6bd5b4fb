// The parameters' own guard against values that are no finite number, and
// putting a whole state tree in place of the parameter state's.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One of the framework's parameter classes, taking a normalised value as that
// class does, except one that is not a finite number (a host may send NaN or
// an infinity): the parameter then keeps its value, so none reaches the sound.
template <typename Parameter>
class FiniteParameter final : public Parameter
{
public:
    using Parameter::Parameter;

private:
    void setValue (float newValue) override;
};

// Built once, with the framework's private stored value at hand (ParameterState.cpp).
extern template class FiniteParameter<juce::AudioParameterFloat>;
extern template class FiniteParameter<juce::AudioParameterInt>;
extern template class FiniteParameter<juce::AudioParameterBool>;

// Replaces the live tree with tree under the parameter state's lock. The tree
// is read as the framework reads it: of an element's repeated attributes only
// the first counts (the framework takes a value from the first but would write
// the last one out), and a root tag that differs only in case counts as the
// live tree's type. "presetPath" belongs to the host state, never to the live
// tree, and is left out. A child whose value is not a finite number counts as one
// without a value: its parameter takes the default. A parameter that the tree
// has no child for keeps its current value: its child is appended carrying
// that value, the appended ones in ascending order of ID. Afterwards every
// parameter reports exactly its restored value, a switch 0 or 1 and a stepped
// parameter its step, also when a host had left it between two steps.
void replaceParameterState (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree);
