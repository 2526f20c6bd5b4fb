#include "ParameterState.h"
#include "StoredValueAccess.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

template <typename Parameter>
void FiniteParameter<Parameter>::setValue (float newValue)
{
    if (! std::isfinite (newValue))
        return;

    // As the framework's setValue of each class: a switch keeps the normalised
    // value as it is, the others their snapped value.
    constexpr auto storedValue = parameterstate::storedValueOf (parameterstate::Of<Parameter>{});
    if constexpr (std::is_same_v<Parameter, juce::AudioParameterBool>)
        this->*storedValue = newValue;
    else
        this->*storedValue = this->convertFrom0to1 (newValue);
    this->valueChanged (this->get());
}

template class FiniteParameter<juce::AudioParameterFloat>;
template class FiniteParameter<juce::AudioParameterInt>;
template class FiniteParameter<juce::AudioParameterBool>;

namespace
{
const juce::Identifier parameterType ("PARAM"), idProperty ("id"), valueProperty ("value"),
    presetPathProperty ("presetPath");

// A copy of the tree of the given type that holds each property once, with
// the value the framework reads for it: the first of its repeats.
juce::ValueTree withSingleProperties (const juce::ValueTree& tree, const juce::Identifier& type)
{
    juce::ValueTree copy (type);
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (! copy.hasProperty (name))
            copy.setProperty (name, tree[name], nullptr);
    }
    for (const auto& child : tree)
        copy.appendChild (withSingleProperties (child, child.getType()), nullptr);
    return copy;
}

// A stored value that is not a finite number would reach the sound as NaN or
// infinity; such a child counts as one without a value, and its parameter
// takes the default. The child carries that default: the framework writes a
// parameter's value into its child only when the value changes, so a
// parameter already at its default would leave the child without one. A
// value is judged as the single-precision number the parameter would take.
// The framework binds a parameter to a child carrying its id, whatever the
// child's type.
void replaceNonFiniteValues (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasProperty (valueProperty) || std::isfinite ((float) child[valueProperty]))
            continue;
        if (auto* parameter = parameters.getParameter (child[idProperty].toString()))
            child.setProperty (valueProperty, parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }
}

// The framework appends a child for each parameter that finds none, in
// ascending order of ID, and resets that parameter to its default; these
// children come in the same order but carry the current values.
void addMissingChildren (const juce::AudioProcessorValueTreeState& parameters, juce::ValueTree& tree)
{
    juce::Array<juce::RangedAudioParameter*> missing;
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (! tree.getChildWithProperty (idProperty, ranged->getParameterID()).isValid())
                missing.add (ranged);
    std::sort (missing.begin(), missing.end(), [] (const auto* a, const auto* b) {
        return a->getParameterID().compare (b->getParameterID()) < 0;
    });

    for (auto* parameter : missing)
    {
        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, parameter->getParameterID(), nullptr);
        child.setProperty (valueProperty, parameter->convertFrom0to1 (parameter->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }
}

// A host may have left a parameter between its steps: a switch at 0.363 reads
// as off. When the restored value is the one it reads as, the framework sets
// nothing, and the host would go on reading 0.363.
void settleOnRestoredValues (juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto restored = ranged->convertTo0to1 (parameters.getRawParameterValue (ranged->getParameterID())->load());
            if (ranged->getValue() != restored)
                ranged->setValueNotifyingHost (restored);
        }
}
} // namespace

void replaceParameterState (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& tree)
{
    auto state = withSingleProperties (tree, parameters.state.getType());
    state.removeProperty (presetPathProperty, nullptr);
    replaceNonFiniteValues (parameters, state);
    addMissingChildren (parameters, state);
    parameters.replaceState (state);
    settleOnRestoredValues (parameters);
}
