// The plug-in's audio processor: parameters, the gain-stage engine, the bypassed
// path and the read-outs the editor's meters use.
#pragma once

#include "DspEngine.h"
#include "ModelControlTable.h"
#include "QVPresetManager.h"
#include "QVUpdateManager.h"
#include "SettingsStore.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class HalvernL470Processor : public juce::AudioProcessor, public juce::AudioProcessorListener
{
public:
    HalvernL470Processor();
    ~HalvernL470Processor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 9.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Sends every parameter and the constants of the current mode into the models.
    void pushParameters();

    // Display values for the editor's meters; any thread, never blocking.
    float getMeterLevel();
    float getThresholdLevel();
    float getOverloadLevel();
    // A model output held to [lowest, highest] for display; NaN reads as lowest.
    static float readOut (double output, float lowest, float highest);

    // Sets MODE as one user gesture, so the host records it like a knob turn.
    void setMode (bool vintage);

    // Where the settings file lives and how it is kept.
    static juce::PropertiesFile::Options settingsOptions();

    juce::Value presetPathValue;
    // Refers to the update manager's status (QVUpdateManager::Status).
    juce::Value updateStatusValue;
    juce::AudioProcessorValueTreeState parameters;
    SettingsStore settings { settingsOptions() };
    // Built after the state properties; destroyed before the settings store and
    // the parameter state it works on.
    std::unique_ptr<QVPresetManager> presetManager;
    // Checks once for a newer version; destroyed before the settings store it writes.
    std::unique_ptr<QVUpdateManager> updateManager;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override {}
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override {}

    void resetOnTransportStart();
    template <typename Process>
    void processInDoublePrecision (juce::AudioBuffer<float>& buffer, Process&& process);

    static constexpr double latencyInSamples = 0.0;
    static constexpr int maximumBypassDelay = 96000;

    DspEngine dspEngine;
    juce::AudioBuffer<double> doubleBuffer;
    juce::dsp::DelayLine<double, juce::dsp::DelayLineInterpolationTypes::None> bypassDelay;
    int bypassDelayChannels = 0;
    bool wasPlaying = false;
    juce::AudioPlayHead::PositionInfo positionInfo;

    // A parameter's atomic value, looked up once by ID. What it hands the
    // models is always a finite number: the parameter's default stands in
    // for a value that is not one.
    struct ParameterValue
    {
        ParameterValue (juce::AudioProcessorValueTreeState& state, const char* id);
        double load() const;

        std::atomic<float>& value;
        const float defaultValue;
    };
    ParameterValue meterValue { parameters, "METER" };

    // A row of the model control table with its parameter and its cells in the
    // models, found once.
    struct PushedControl
    {
        ParameterValue value;
        DspEngine::Control control;
        modelcontrols::Conversion conversion;
    };
    static std::vector<PushedControl> findPushedControls (juce::AudioProcessorValueTreeState& state,
                                                          DspEngine& engine);
    const std::vector<PushedControl> pushedControls = findPushedControls (parameters, dspEngine);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvernL470Processor)
};
