// The stored value of the framework's parameter classes, which they keep
// private together with the setValue that writes it. Access is not checked in
// the arguments of an explicit instantiation: instantiating GrantStoredValue
// with a private member defines the friend function storedValueOf, which
// returns a pointer to that member as a constant fixed at compile time.
//
// An explicit instantiation may appear only once in a program, so
// ParameterState.cpp, the one file that includes this header, instantiates it.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace parameterstate
{
template <typename Parameter>
using StoredValue = std::atomic<float> Parameter::*;

// Picks the class whose stored value storedValueOf returns.
template <typename Parameter>
struct Of
{
};

constexpr StoredValue<juce::AudioParameterFloat> storedValueOf (Of<juce::AudioParameterFloat>);
constexpr StoredValue<juce::AudioParameterInt> storedValueOf (Of<juce::AudioParameterInt>);
constexpr StoredValue<juce::AudioParameterBool> storedValueOf (Of<juce::AudioParameterBool>);

template <typename Parameter, StoredValue<Parameter> member>
struct GrantStoredValue
{
    friend constexpr StoredValue<Parameter> storedValueOf (Of<Parameter>) { return member; }
};

template struct GrantStoredValue<juce::AudioParameterFloat, &juce::AudioParameterFloat::value>;
template struct GrantStoredValue<juce::AudioParameterInt, &juce::AudioParameterInt::value>;
template struct GrantStoredValue<juce::AudioParameterBool, &juce::AudioParameterBool::value>;
} // namespace parameterstate
