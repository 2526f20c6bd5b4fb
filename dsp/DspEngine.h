// Owns the mono and the stereo gain-stage model with their control maps, runs the
// one that matches each block and hands the meter outputs to other threads.
#pragma once

#include "Models.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <vector>

class DspEngine
{
public:
    DspEngine();
    ~DspEngine();

    // Initialises the models the first time and only re-tunes them after that,
    // so later prepares keep their controls and signal state. Not real-time safe.
    void prepare (double hostSampleRate, int maximumBlockSize, int totalInputChannels, int totalOutputChannels);
    // Re-tunes both models at the last prepared rate; clears no state.
    void reset();

    // Runs the mono model for one channel, the stereo model for two, in place.
    // Blocks longer than the prepared size run in slices. A buffer that no model
    // takes (more than two channels, or more than were prepared) passes through
    // unchanged. No sample leaves a model as NaN or infinity: a slice whose
    // output holds one clears that model's state and gives silence there.
    void process (juce::AudioBuffer<double>& buffer);

    void setControl (const char* label, double value);
    void setStereoControl (const char* label, double value);

    // A control's cells in this engine's models, found once by label so that
    // setting it on the audio thread takes no lookup. A model without the
    // control has no cell, and nothing is written there.
    struct Control
    {
        double* mono = nullptr;
        double* stereo = nullptr;
    };

    // The control of that label in both models, or in the stereo model only.
    // Not real-time safe. A map that does not hold the label reports it, in the
    // words it uses when the label is set, once here rather than at every set.
    Control findControl (const char* label);
    Control findStereoControl (const char* label);
    void setControl (Control control, double value);

    // Any thread, never blocking: the outputs of the model in use as they stood
    // after the last block.
    double getMeterBar() const;
    double getOutput (const char* label) const;

private:
    enum PublishedOutput
    {
        thresholdOutput,
        meterBarOutput,
        overloadOutput,
        publishedOutputCount
    };
    static constexpr const char* outputLabels[publishedOutputCount] = { "THRESHOLD", "METERBAR", "OVERLOAD" };

    static constexpr size_t maxModelChannels = 2;

    static double* findCell (MapUI& map, const char* label);
    void allocateChannelArrays();
    // The model that processes a buffer of this many channels, or none.
    dspFaust* modelFor (int numChannels) const;
    void runSlice (dspFaust& model, juce::AudioBuffer<double>& buffer, int start, int count);
    void publishOutputs();

    int numInputs = 2;
    int numOutputs = 2;
    double sampleRate = 48000.0;
    int blockSize = 480;
    juce::OwnedArray<dspFaust> monoModels;
    juce::OwnedArray<dspFaust> stereoModels;
    juce::OwnedArray<MapUI> monoMaps;
    juce::OwnedArray<MapUI> stereoMaps;
    std::vector<std::vector<double>> inputs;
    std::vector<std::vector<double>> outputs;
    int channelMode = 2;
    double modelSampleRate = 44100.0;
    bool initialised = false;

    std::array<std::atomic<double>, publishedOutputCount> publishedOutputs {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DspEngine)
};
