/*
 * Finds the built bundle through JUCE's VST3 hosting, creates instances from it and drives them as
 * a host would. The fixture creates one instance per test, and its helpers reach parameters,
 * layout and preparation through that instance. A test sets the layout first if it needs another,
 * then prepares, then sends a buffer through in blocks. The signal helpers make the input and
 * measure how far two results lie apart.
 */
#include "HostedPlugin.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace halvern::host
{
juce::File builtBundle() { return juce::File (HALVERN_HOST_TEST_BUNDLE); }

juce::OwnedArray<juce::PluginDescription> findBuiltTypes (juce::AudioPluginFormatManager& formats)
{
    // Added once per manager, which then owns the format. Later calls with the same manager reuse
    // it, and index 0 below relies on it being the first.
    if (formats.getNumFormats() == 0)
        formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> types;
    formats.getFormat (0)->findAllTypesForFile (types, builtBundle().getFullPathName());
    return types;
}

std::vector<float> productParameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    // Stops at ten to leave out the wrapper's bypass, which follows at index 10. The processor
    // must have at least ten parameters.
    for (int i = 0; i < 10; ++i)
        values.push_back (processor.getParameters()[i]->getValue());
    return values;
}

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

std::unique_ptr<juce::AudioPluginInstance> createBuiltInstance (juce::AudioPluginFormatManager& formats)
{
    const auto types = findBuiltTypes (formats);
    // Callers get null both when the bundle holds no type and when creation fails; the error text
    // is not passed on.
    if (types.isEmpty())
        return {};
    juce::String error;
    return formats.createPluginInstance (*types.getFirst(), 48000.0, 512, error);
}

void HostedPluginTest::SetUp()
{
    instance = createBuiltInstance (formats);
    // A fatal failure in SetUp keeps the test body from running, so plugin() never dereferences a
    // null instance there.
    ASSERT_NE (nullptr, instance) << "no plug-in could be created from " << builtBundle().getFullPathName();
}

// Matches the whole name, case included, and returns the first hit.
juce::AudioProcessorParameter& HostedPluginTest::parameter (const juce::String& name) const
{
    for (auto* candidate : plugin().getParameters())
        if (candidate->getName (1024) == name)
            return *candidate;

    throw std::invalid_argument ("the plug-in has no parameter named " + name.toStdString());
}

void HostedPluginTest::automate (const juce::String& name, float normalisedValue) const
{
    parameter (name).setValue (normalisedValue);
}

void prepareAsHost (juce::AudioProcessor& processor, Precision precision, double sampleRate, int blockSize)
{
    // The precision is part of the setup a VST3 plug-in gets while inactive, so an instance still
    // prepared from an earlier run is released first.
    processor.releaseResources();
    processor.setProcessingPrecision (precision);
    processor.prepareToPlay (sampleRate, blockSize);
}

void HostedPluginTest::prepare (Precision precision, double sampleRate, int blockSize) const
{
    prepareAsHost (plugin(), precision, sampleRate, blockSize);
}

bool HostedPluginTest::setLayout (const juce::AudioProcessor::BusesLayout& layout) const
{
    // Buses can only be rearranged while the plug-in is inactive. The instance stays released
    // afterwards, so prepare must follow before any processing.
    plugin().releaseResources();
    return plugin().setBusesLayout (layout);
}

template <typename Sample>
juce::AudioBuffer<Sample> makeSine (int numChannels, double sampleRate, double seconds)
{
    // Rounds because the product may fall just short of a whole number: 512.0 / 48000.0 seconds
    // must give 512 samples, not 511.
    juce::AudioBuffer<Sample> buffer (numChannels, (int) std::lround (seconds * sampleRate));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // The phase comes from the index, so no error builds up over a long buffer. At 48000 Hz a
        // cycle takes 48 samples, and sample 12 is the peak of 0.3. The sum is done in double and
        // narrowed last, so both sample types carry the same wave.
        const auto sample = (Sample) (sineAmplitude * std::sin (juce::MathConstants<double>::twoPi * sineFrequency * i / sampleRate));
        for (int channel = 0; channel < numChannels; ++channel)
            buffer.setSample (channel, i, sample);
    }
    return buffer;
}

template <typename Sample>
juce::AudioBuffer<Sample> view (juce::AudioBuffer<Sample>& buffer, int start, int count)
{
    // Copies no samples: writes go to the source buffer, which must outlive the view and not be
    // reallocated meanwhile.
    return { buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, count };
}

template <typename Sample>
void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, int blockSize, Path path)
{
    juce::MidiBuffer midi;
    // With 1200 samples and blocks of 512 this runs 512, 512 and 176. A block size of zero would
    // never end, and one above the prepared size breaks the promise made to the plug-in.
    for (int offset = 0; offset < buffer.getNumSamples(); offset += blockSize)
    {
        auto block = view (buffer, offset, juce::jmin (blockSize, buffer.getNumSamples() - offset));
        if (path == Path::bypassed)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
    }
}

// Takes the shape from the first buffer, so the second must be at least as large. Empty buffers
// give 0.
template <typename Sample>
double peakDifference (const juce::AudioBuffer<Sample>& a, const juce::AudioBuffer<Sample>& b)
{
    double peak = 0.0;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const double difference = std::abs ((double) a.getSample (channel, i) - (double) b.getSample (channel, i));
            // jmax would drop a NaN, as comparing with it is false, and the buffers would seem to
            // agree. Equal infinities also end here, since their difference is NaN.
            if (std::isnan (difference))
                return std::numeric_limits<double>::infinity();
            peak = juce::jmax (peak, difference);
        }
    return peak;
}

const char* toString (Precision precision)
{
    return precision == Precision::doublePrecision ? "double" : "float";
}

// The template bodies are in this source file, so other sources can link only against the types
// instantiated here; another sample type needs its own lines.
template juce::AudioBuffer<float> makeSine (int, double, double);
template juce::AudioBuffer<double> makeSine (int, double, double);
template void processInBlocks (juce::AudioProcessor&, juce::AudioBuffer<float>&, int, Path);
template void processInBlocks (juce::AudioProcessor&, juce::AudioBuffer<double>&, int, Path);
template juce::AudioBuffer<float> view (juce::AudioBuffer<float>&, int, int);
template juce::AudioBuffer<double> view (juce::AudioBuffer<double>&, int, int);
template double peakDifference (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>&);
template double peakDifference (const juce::AudioBuffer<double>&, const juce::AudioBuffer<double>&);
} // namespace halvern::host
