// Loading the built bundle the way a host does, and feeding the hosted instance.
#pragma once

#include "AudioChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvern::host
{
using Precision = juce::AudioProcessor::ProcessingPrecision;

// The built .vst3 bundle folder.
juce::File builtBundle();

// Every plug-in type the framework's VST3 hosting finds in the built bundle.
juce::OwnedArray<juce::PluginDescription> findBuiltTypes (juce::AudioPluginFormatManager& formats);

// A new instance of the built plug-in, as a host creates it.
std::unique_ptr<juce::AudioPluginInstance> createBuiltInstance (juce::AudioPluginFormatManager& formats);

// The normalised values of the product's ten parameters, as the host reads them.
std::vector<float> productParameterValues (juce::AudioProcessor& processor);
// Prepares in the host's order: release, choose the precision, then prepare.
void prepareAsHost (juce::AudioProcessor& processor, Precision precision, double sampleRate, int blockSize);

// One main input and one main output bus.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

// A fresh instance of the built plug-in for each test.
class HostedPluginTest : public testing::Test
{
protected:
    void SetUp() override;

    juce::AudioPluginInstance& plugin() const { return *instance; }
    juce::AudioPluginFormatManager& formatManager() { return formats; }

    // The hosted parameter with this name; throws when there is none.
    juce::AudioProcessorParameter& parameter (const juce::String& name) const;

    // Sets a hosted parameter from its normalised value, as host automation does.
    void automate (const juce::String& name, float normalisedValue) const;

    // Prepares the instance as prepareAsHost does.
    void prepare (Precision precision, double sampleRate, int blockSize) const;

    // Releases the instance, then asks for the layout; true when it was taken.
    bool setLayout (const juce::AudioProcessor::BusesLayout& layout) const;

private:
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

constexpr double sineFrequency = 1000.0;
constexpr double sineAmplitude = 0.3;

// A sine of sineFrequency and sineAmplitude on every channel.
template <typename Sample>
juce::AudioBuffer<Sample> makeSine (int numChannels, double sampleRate, double seconds);

enum class Path
{
    processed,
    bypassed
};

// Runs the buffer through the processor in place, in blocks of `blockSize` (the
// last one may be shorter).
template <typename Sample>
void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, int blockSize,
                      Path path = Path::processed);

// A buffer that refers to `count` samples of another from `start` on.
template <typename Sample>
juce::AudioBuffer<Sample> view (juce::AudioBuffer<Sample>& buffer, int start, int count);

using test::allFinite;

// The largest difference between two equally shaped buffers; infinite when a
// difference is not a number.
template <typename Sample>
double peakDifference (const juce::AudioBuffer<Sample>& a, const juce::AudioBuffer<Sample>& b);

const char* toString (Precision precision);
} // namespace halvern::host
