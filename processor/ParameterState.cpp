#include "ParameterState.h"

#include <cmath>

void replaceParameterState (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree)
{
    static const juce::Identifier parameterType ("PARAM"), idProperty ("id"), valueProperty ("value");

    // A stored value that is not a finite number would reach the sound as NaN or
    // infinity; such a child counts as one without a value. The framework binds
    // a parameter to the first child carrying its id, whatever the child's type.
    for (auto child : tree)
        if (child.hasProperty (valueProperty) && ! std::isfinite ((double) child[valueProperty]))
            child.removeProperty (valueProperty, nullptr);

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
