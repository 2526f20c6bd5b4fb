#include "ParameterState.h"

void replaceParameterState (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree)
{
    static const juce::Identifier parameterType ("PARAM"), idProperty ("id"), valueProperty ("value");
    for (auto* parameter : parameters.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || tree.getChildWithProperty (idProperty, ranged->getParameterID()).isValid())
            continue;

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, ranged->getParameterID(), nullptr);
        child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }
    parameters.replaceState (tree);
}
