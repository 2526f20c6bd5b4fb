// The parameters' guard against values that are no finite number: for every
// finite value it must behave as the framework's own class, from the first
// moment the program runs.
#include "ParameterState.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
// One parameter of each class, shaped as those of the layout.
template <typename Parameter>
std::unique_ptr<Parameter> make();

template <>
std::unique_ptr<juce::AudioParameterFloat> make()
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID ("P", 1), "P",
                                                        juce::NormalisableRange<float> (-50.0f, 0.0f, 0.1f), -25.0f);
}
template <>
std::unique_ptr<FiniteParameter<juce::AudioParameterFloat>> make()
{
    return std::make_unique<FiniteParameter<juce::AudioParameterFloat>> (
        juce::ParameterID ("P", 1), "P", juce::NormalisableRange<float> (-50.0f, 0.0f, 0.1f), -25.0f);
}
template <>
std::unique_ptr<juce::AudioParameterInt> make()
{
    return std::make_unique<juce::AudioParameterInt> (juce::ParameterID ("P", 1), "P", 0, 2, 0);
}
template <>
std::unique_ptr<FiniteParameter<juce::AudioParameterInt>> make()
{
    return std::make_unique<FiniteParameter<juce::AudioParameterInt>> (juce::ParameterID ("P", 1), "P", 0, 2, 0);
}
template <>
std::unique_ptr<juce::AudioParameterBool> make()
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID ("P", 1), "P", false);
}
template <>
std::unique_ptr<FiniteParameter<juce::AudioParameterBool>> make()
{
    return std::make_unique<FiniteParameter<juce::AudioParameterBool>> (juce::ParameterID ("P", 1), "P", false);
}

// The normalised value a new parameter takes when set to this one.
template <typename Parameter>
float valueTaken (float normalisedValue)
{
    const auto parameter = make<Parameter>();
    juce::RangedAudioParameter& ranged = *parameter;
    ranged.setValueNotifyingHost (normalisedValue);
    return ranged.getValue();
}

// Set while the program's globals are still being built, possibly before
// those of every other file.
const float floatSetBeforeMain = valueTaken<FiniteParameter<juce::AudioParameterFloat>> (0.637f);
const float intSetBeforeMain = valueTaken<FiniteParameter<juce::AudioParameterInt>> (0.637f);
const float boolSetBeforeMain = valueTaken<FiniteParameter<juce::AudioParameterBool>> (0.637f);

struct Heard : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float value) override { values.add (value); }
    void parameterGestureChanged (int, bool) override {}
    juce::Array<float> values;
};

template <typename Parameter>
struct FiniteParameterOf : testing::Test
{
};
using Classes = testing::Types<juce::AudioParameterFloat, juce::AudioParameterInt, juce::AudioParameterBool>;
TYPED_TEST_SUITE (FiniteParameterOf, Classes);
} // namespace

TYPED_TEST (FiniteParameterOf, ActsAsTheFrameworksClassForEveryFiniteValue)
{
    const auto guardedParameter = make<FiniteParameter<TypeParam>>();
    const auto plainParameter = make<TypeParam>();
    // The classes keep their overrides private; hosts reach them through the base.
    juce::RangedAudioParameter &guarded = *guardedParameter, &plain = *plainParameter;
    Heard heardGuarded, heardPlain;
    guarded.addListener (&heardGuarded);
    plain.addListener (&heardPlain);

    for (const float value : { 0.0f, 0.2f, 0.363f, 0.5f, 0.637f, 1.0f })
    {
        SCOPED_TRACE (value);
        guarded.setValueNotifyingHost (value);
        plain.setValueNotifyingHost (value);
        EXPECT_EQ (guarded.getValue(), plain.getValue());
        EXPECT_EQ (guardedParameter->get(), plainParameter->get());
        EXPECT_EQ (guarded.getCurrentValueAsText(), plain.getCurrentValueAsText());
        EXPECT_EQ (guarded.getText (value, 1024), plain.getText (value, 1024));

        // What it refuses leaves it where it was.
        for (const float refused : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity() })
        {
            guarded.setValue (refused);
            EXPECT_EQ (guarded.getValue(), plain.getValue()) << refused;
        }
    }
    EXPECT_EQ (heardGuarded.values, heardPlain.values);
    guarded.removeListener (&heardGuarded);
    plain.removeListener (&heardPlain);
}

TEST (FiniteParameter, KeepsAValueSetBeforeMain)
{
    EXPECT_EQ (floatSetBeforeMain, valueTaken<juce::AudioParameterFloat> (0.637f));
    EXPECT_EQ (intSetBeforeMain, valueTaken<juce::AudioParameterInt> (0.637f));
    EXPECT_EQ (boolSetBeforeMain, valueTaken<juce::AudioParameterBool> (0.637f));
}
