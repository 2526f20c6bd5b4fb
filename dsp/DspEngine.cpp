#include "DspEngine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Filling the map allocates and may throw: the new model is owned throughout,
// so that it is freed if that happens.
void addModel (std::unique_ptr<dspFaust> model, juce::OwnedArray<dspFaust>& models, juce::OwnedArray<MapUI>& maps)
{
    auto* map = maps.add (std::make_unique<MapUI>());
    model->buildUserInterface (map);
    models.add (std::move (model));
}

// The models take the rate as an int. Converting a NaN or a rate outside int's
// range is undefined, so the rate is bounded while still a double; a NaN counts
// as no rate at all, which the models treat like their lowest one.
int modelRate (double rate)
{
    if (std::isnan (rate))
        return 0;
    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, rate);
}

// The models' filters and detectors carry every sample into their state, and
// only the first prepare clears it: one NaN or infinity from the host would spoil
// the output for the rest of the session. Such a sample enters as silence; every
// finite one is copied unchanged.
void copyIn (double* destination, const double* source, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = std::isfinite (source[i]) ? source[i] : 0.0;
}

// One pass without an early exit, so that the compiler can vectorise it: this
// is all that a healthy block pays for the recovery below.
bool holdsNonFinite (const double* samples, int count)
{
    bool found = false;
    for (int i = 0; i < count; ++i)
        found |= ! std::isfinite (samples[i]);
    return found;
}

void silenceNonFinite (double* samples, int count)
{
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0;
}

// Prepare and reset keep a model's state on purpose, so a NaN or an infinity
// that once got into it (a rate its filters cannot run at, an input they
// overflow on) would spoil every later sample. A slice whose output holds one
// clears the model at once, so that the next slice starts clean, and its
// non-finite samples go out as silence.
void recoverFromNonFiniteOutput (dspFaust& model, double* const* out, size_t numChannels, int count)
{
    bool spoiled = false;
    for (size_t channel = 0; channel < numChannels; ++channel)
        spoiled |= holdsNonFinite (out[channel], count);
    if (! spoiled)
        return;

    model.instanceClear();
    for (size_t channel = 0; channel < numChannels; ++channel)
        silenceNonFinite (out[channel], count);
}
} // namespace

DspEngine::DspEngine()
{
    addModel (halvern::models::createMono(), monoModels, monoMaps);
    addModel (halvern::models::createStereo(), stereoModels, stereoMaps);
}

DspEngine::~DspEngine()
{
    stereoMaps.clear();
    monoMaps.clear();
    stereoModels.clear();
    monoModels.clear();
}

void DspEngine::prepare (double hostSampleRate, int maximumBlockSize, int totalInputChannels, int totalOutputChannels)
{
    sampleRate = hostSampleRate;
    blockSize = maximumBlockSize;
    numInputs = totalInputChannels;
    numOutputs = totalOutputChannels;

    const int rate = modelRate (hostSampleRate);
    for (auto* model : { monoModels.getFirst(), stereoModels.getFirst() })
    {
        if (initialised)
            model->instanceConstants (rate);
        else
            model->init (rate);
    }
    modelSampleRate = hostSampleRate;
    channelMode = totalOutputChannels;
    allocateChannelArrays();
    initialised = true;
    publishOutputs();
}

void DspEngine::allocateChannelArrays()
{
    const auto arrays = (size_t) juce::jmax (0, channelMode);
    const auto length = (size_t) juce::jmax (0, blockSize);
    inputs.assign (arrays, std::vector<double> (length));
    outputs.assign (arrays, std::vector<double> (length));
}

void DspEngine::reset()
{
    const int rate = modelRate (modelSampleRate);
    monoModels.getFirst()->instanceConstants (rate);
    stereoModels.getFirst()->instanceConstants (rate);
}

dspFaust* DspEngine::modelFor (int numChannels) const
{
    if (numChannels > (int) inputs.size() || blockSize <= 0)
        return nullptr;
    return numChannels == 1 ? monoModels.getFirst() : numChannels == 2 ? stereoModels.getFirst() : nullptr;
}

void DspEngine::process (juce::AudioBuffer<double>& buffer)
{
    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    dspFaust* const model = modelFor (numChannels);

    if (model != nullptr && numChannels == 2 && numInputs < numOutputs && numSamples > 0 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    buffer.getArrayOfWritePointers(); // drops the buffer's clear flag

    if (model == nullptr)
        return;

    for (int start = 0; start < numSamples; start += blockSize)
        runSlice (*model, buffer, start, juce::jmin (blockSize, numSamples - start));

    publishOutputs();
}

void DspEngine::runSlice (dspFaust& model, juce::AudioBuffer<double>& buffer, int start, int count)
{
    const auto numChannels = (size_t) buffer.getNumChannels();
    std::array<double*, maxModelChannels> in {}, out {};
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        copyIn (inputs[channel].data(), buffer.getReadPointer ((int) channel, start), count);
        in[channel] = inputs[channel].data();
        out[channel] = outputs[channel].data();
    }

    model.compute (count, in.data(), out.data());
    recoverFromNonFiniteOutput (model, out.data(), numChannels, count);

    for (size_t channel = 0; channel < numChannels; ++channel)
        std::memcpy (buffer.getWritePointer ((int) channel, start), outputs[channel].data(),
                     (size_t) count * sizeof (double));
}

void DspEngine::publishOutputs()
{
    MapUI* map = channelMode == 1 ? monoMaps.getFirst() : channelMode == 2 ? stereoMaps.getFirst() : nullptr;
    for (size_t i = 0; i < publishedOutputs.size(); ++i)
        publishedOutputs[i].store (map != nullptr ? map->getParamValue (outputLabels[i]) : 0.0,
                                   std::memory_order_relaxed);
}

void DspEngine::setControl (const char* label, double value)
{
    monoMaps.getFirst()->setParamValue (label, value);
    stereoMaps.getFirst()->setParamValue (label, value);
}

void DspEngine::setStereoControl (const char* label, double value)
{
    stereoMaps.getFirst()->setParamValue (label, value);
}

double* DspEngine::findCell (MapUI& map, const char* label)
{
    // The map's own resolution, so that a control found here is the one that
    // setting the label would write.
    double* cell = map.getParamZone (label);
    if (cell == nullptr)
        std::fprintf (stderr, "ERROR : setParamValue '%s' not found\n", label);
    return cell;
}

DspEngine::Control DspEngine::findControl (const char* label)
{
    return { findCell (*monoMaps.getFirst(), label), findCell (*stereoMaps.getFirst(), label) };
}

DspEngine::Control DspEngine::findStereoControl (const char* label)
{
    return { nullptr, findCell (*stereoMaps.getFirst(), label) };
}

void DspEngine::setControl (Control control, double value)
{
    for (double* cell : { control.mono, control.stereo })
        if (cell != nullptr)
            *cell = value;
}

double DspEngine::getMeterBar() const
{
    return publishedOutputs[meterBarOutput].load (std::memory_order_relaxed);
}

double DspEngine::getOutput (const char* label) const
{
    for (size_t i = 0; i < publishedOutputs.size(); ++i)
        if (std::strcmp (label, outputLabels[i]) == 0)
            return publishedOutputs[i].load (std::memory_order_relaxed);

    // Only the published outputs can be read from another thread; anything else
    // is reported like a name the control map does not hold.
    std::fprintf (stderr, "ERROR : getParamValue '%s' not found\n", label);
    return 0.0;
}
