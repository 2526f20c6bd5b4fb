// Building, preparing and feeding processors in the tests.
#pragma once

#include "HalvernL470Processor.h"

#include <memory>
#include <ostream>
#include <vector>

namespace halvern::test
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

enum class Layout
{
    monoToMono,
    monoToStereo,
    stereoToStereo
};

// A processor in the layout, prepared at the rate for blocks of kBlock.
std::unique_ptr<HalvernL470Processor> makeProcessor (Layout layout, bool doublePrecision = false,
                                                     double sampleRate = kRate);

// A buffer with the processor's channel count, every channel a sine of its own.
template <typename Sample>
juce::AudioBuffer<Sample> makeSignal (int channels, int samples, double amplitude = 0.5, int offset = 0);

// Runs blocks of kBlock through processBlock; returns all processed samples.
template <typename Sample>
juce::AudioBuffer<Sample> processAll (juce::AudioProcessor& processor, const juce::AudioBuffer<Sample>& input,
                                      bool bypassed = false);

void setParameter (juce::AudioProcessorValueTreeState& state, const char* id, float value);

// The parameters' normalised values, as a host reads them, in the processor's order.
std::vector<float> normalisedValues (juce::AudioProcessor& processor);

// The chunk the processor gives a host now, and handing one back.
juce::MemoryBlock savedState (juce::AudioProcessor& processor);
void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& chunk);

// Expects the chunk the processor saves now to hold one finite value in each
// PARAM element, and to restore every parameter's value into a new processor.
void expectSavedStateFiniteAndRestorable (HalvernL470Processor& processor);

// A state document whose INPUT element repeats its value attribute: the
// framework binds a parameter to the first one, and writes the last one out.
struct RepeatedValueCase
{
    const char* name;
    const char* inputAttributes;
    // What INPUT holds afterwards: the first value, or the default when that
    // one is not a finite number.
    float expectedInput;
};
extern const std::vector<RepeatedValueCase> repeatedValueCases;
juce::String documentWithRepeatedValues (const RepeatedValueCase& repeated);

// Records what a processor tells its listeners about parameters, one line each:
// "begin 9", "value 9 1", "end 9".
struct ParameterEventLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    juce::StringArray events;
};

// Writes the current state as a preset file (folders created) with one
// parameter changed, without touching the state; returns the file.
juce::File writePresetFile (juce::AudioProcessorValueTreeState& state, const juce::File& file, const char* id,
                            float value);

// One line of a popup menu, with sub-menus flattened depth-first: a sub-menu
// appears as "name/" with id 0 before its items ("name/item"), a separator as
// "-" with id 0.
struct MenuEntry
{
    juce::String text;
    int id;
    bool enabled = true;
    bool operator== (const MenuEntry& other) const;
};
void PrintTo (const MenuEntry& entry, std::ostream* out);
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu);

std::vector<float> samplesOf (const juce::AudioBuffer<float>& buffer, int channel);
std::vector<double> samplesOf (const juce::AudioBuffer<double>& buffer, int channel);
} // namespace halvern::test
