// Checks on processed audio shared by the processor and the host tests.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace halvern::test
{
template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}
} // namespace halvern::test
