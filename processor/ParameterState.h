// The parameters' own guard against values that are no finite number, and
// putting a whole state tree in place of the parameter state's.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <type_traits>

namespace parameterstate
{
// The framework's parameter classes keep their stored value, and the setValue
// that writes it, private: a subclass cannot refuse one value and still store
// the others through them. Access is not checked in an explicit instantiation,
// so ParameterState.cpp instantiates StoredValueAccess once for each of the
// three classes, which hands over a pointer to that class's stored value.
template <typename Parameter>
inline std::atomic<float> Parameter::*storedValue = nullptr;

template <typename Parameter, std::atomic<float> Parameter::*member>
struct StoredValueAccess
{
    static inline const bool granted = (storedValue<Parameter> = member, true);
};
} // namespace parameterstate

// One of the framework's parameter classes, taking a normalised value as that
// class does, except one that is not a finite number (a host may send NaN or
// an infinity): the parameter then keeps its value, so none reaches the sound.
template <typename Parameter>
class FiniteParameter final : public Parameter
{
public:
    using Parameter::Parameter;

private:
    void setValue (float newValue) override
    {
        if (! std::isfinite (newValue))
            return;

        // As the framework's setValue of each class: a switch keeps the
        // normalised value as it is, the others their snapped value.
        if constexpr (std::is_same_v<Parameter, juce::AudioParameterBool>)
            this->*parameterstate::storedValue<Parameter> = newValue;
        else
            this->*parameterstate::storedValue<Parameter> = this->convertFrom0to1 (newValue);
        this->valueChanged (this->get());
    }
};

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
