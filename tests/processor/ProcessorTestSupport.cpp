/*
 * Builds and prepares processors, feeds them repeatable sine blocks, and turns their state,
 * parameter events, presets and popup menus into plain values that tests can compare. Signals from
 * makeSignal go through processAll a block at a time, and samplesOf copies a channel out of the
 * result. State travels as a chunk between savedState and restore, and the check on saved state
 * joins both with normalisedValues. The free functions keep nothing between calls: what changes is
 * the processor, state tree or file handed to them.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvern::test
{
std::unique_ptr<HalvernL470Processor> makeProcessor (Layout layout, bool doublePrecision, double sampleRate)
{
    auto processor = std::make_unique<HalvernL470Processor>();
    juce::AudioProcessor::BusesLayout buses;
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
    // The input is stereo only for stereoToStereo and the output mono only for monoToMono, so
    // monoToStereo gets one channel in and two out.
    buses.inputBuses.add (layout == Layout::stereoToStereo ? stereo : mono);
    buses.outputBuses.add (layout == Layout::monoToMono ? mono : stereo);
    // Layout and precision are set before prepareToPlay, so that the processor prepares for the
    // channels and sample type it will be given.
    processor->setBusesLayout (buses);
    processor->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                       : juce::AudioProcessor::singlePrecision);
    processor->prepareToPlay (sampleRate, kBlock);
    return processor;
}

template <typename Sample>
juce::AudioBuffer<Sample> makeSignal (int channels, int samples, double amplitude, int offset)
{
    juce::AudioBuffer<Sample> buffer (channels, samples);
    // Channel c advances 0.13 * (c + 1) radians a sample: 0.13 for the first, 0.26 for the second,
    // so swapped or merged channels show. A second buffer made with offset 512 continues the wave
    // where a 512-sample one ended.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, (Sample) (amplitude * std::sin ((i + offset) * 0.13 * (c + 1))));
    return buffer;
}

template <typename Sample>
juce::AudioBuffer<Sample> processAll (juce::AudioProcessor& processor, const juce::AudioBuffer<Sample>& input,
                                      bool bypassed)
{
    // Processing happens in place on this copy, so the caller's input stays as a reference to
    // compare with.
    juce::AudioBuffer<Sample> result (input);
    juce::MidiBuffer midi;
    for (int start = 0; start < input.getNumSamples(); start += kBlock)
    {
        // The last block may be shorter: 1200 samples run as 512, 512 and 176. An empty input runs
        // no block.
        const int count = juce::jmin (kBlock, input.getNumSamples() - start);
        // This buffer refers to the result's own memory from start onwards, so what the processor
        // writes needs no copying back.
        juce::AudioBuffer<Sample> block (result.getArrayOfWritePointers(), result.getNumChannels(), start, count);
        if (bypassed)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
    }
    return result;
}

// The template bodies are visible only here, so these instantiations are what other test files
// link against; another sample type needs its own lines.
template juce::AudioBuffer<float> makeSignal (int, int, double, int);
template juce::AudioBuffer<double> makeSignal (int, int, double, int);
template juce::AudioBuffer<float> processAll (juce::AudioProcessor&, const juce::AudioBuffer<float>&, bool);
template juce::AudioBuffer<double> processAll (juce::AudioProcessor&, const juce::AudioBuffer<double>&, bool);

void setParameter (juce::AudioProcessorValueTreeState& state, const char* id, float value)
{
    auto* parameter = state.getParameter (id);
    // The value comes in the parameter's own units and is mapped to 0..1 by its range; the id must
    // name an existing parameter.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

std::vector<float> normalisedValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

juce::MemoryBlock savedState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

void expectSavedStateFiniteAndRestorable (HalvernL470Processor& processor)
{
    const auto chunk = savedState (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    for (const auto* element : xml->getChildIterator())
    {
        int values = 0;
        // Attributes are counted one by one because a lookup by name stops at the first match and
        // would hide a repeated value.
        for (int i = 0; i < element->getNumAttributes(); ++i)
            values += element->getAttributeName (i) == "value" ? 1 : 0;
        const auto id = element->getStringAttribute ("id");
        EXPECT_EQ (values, 1) << id;
        // The cast matters: 1e39 is finite as a double but infinite as a float. A missing
        // attribute reads as 0 here, so only the count above catches it.
        EXPECT_TRUE (std::isfinite ((float) element->getDoubleAttribute ("value"))) << id;
    }

    HalvernL470Processor restored;
    restore (restored, chunk);
    // The new processor starts from its defaults, so a value lost on the way shows only where the
    // saved one differs from the default.
    EXPECT_EQ (normalisedValues (restored), normalisedValues (processor));
}

// An expected -25 is INPUT's default. 1e999 overflows to infinity, so it counts as not finite.
// JUCE reads base64:value as binary data for the property "value", which makes the last row a
// repeat too.
const std::vector<RepeatedValueCase> repeatedValueCases = {
    { "finite, then not a number", R"(value="-3" value="nan")", -3.0f },
    { "finite, then infinite", R"(value="-3" value="-inf")", -3.0f },
    { "not a number, then finite", R"(value="nan" value="-3")", -25.0f },
    { "not a number twice", R"(value="nan" value="nan")", -25.0f },
    { "infinite, then not a number", R"(value="1e999" value="nan")", -25.0f },
    { "finite twice", R"(value="-3" value="-4")", -3.0f },
    { "finite, then encoded", R"(value="-3" base64:value="AAAA")", -3.0f },
};

juce::String documentWithRepeatedValues (const RepeatedValueCase& repeated)
{
    // The attributes are pasted in unescaped, so each case must supply well-formed attribute text.
    // MIX carries a single ordinary value beside the repeated one.
    return juce::String ("<Parameters presetName=\"Repeated\"><PARAM id=\"INPUT\" ") + repeated.inputAttributes
           + "/><PARAM id=\"MIX\" value=\"50\"/></Parameters>";
}

void ParameterEventLog::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    // The three callbacks append to one list, which keeps the order of gestures and values; the
    // value is the normalised one.
    events.add ("value " + juce::String (index) + " " + juce::String (value));
}

void ParameterEventLog::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    events.add ("begin " + juce::String (index));
}

void ParameterEventLog::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.add ("end " + juce::String (index));
}

std::vector<float> samplesOf (const juce::AudioBuffer<float>& buffer, int channel)
{
    // Pointers do not convert to samples, so the braces choose the vector's iterator-range
    // constructor and copy the whole channel.
    return { buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples() };
}

std::vector<double> samplesOf (const juce::AudioBuffer<double>& buffer, int channel)
{
    return { buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples() };
}
juce::File writePresetFile (juce::AudioProcessorValueTreeState& state, const juce::File& file, const char* id,
                            float value)
{
    file.getParentDirectory().createDirectory();
    auto preset = state.copyState();
    // The tree holds values in the parameter's own units, so this one is not normalised. The copy
    // is detached from the live state, and the null undo manager leaves the edit unrecorded.
    preset.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
    preset.setProperty ("presetName", file.getFileNameWithoutExtension(), nullptr);
    preset.createXml()->writeTo (file);
    return file;
}

bool MenuEntry::operator== (const MenuEntry& other) const
{
    return text == other.text && id == other.id && enabled == other.enabled;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in MenuEntry's namespace.
void PrintTo (const MenuEntry& entry, std::ostream* out)
{
    *out << "{ \"" << entry.text << "\", " << entry.id << (entry.enabled ? "" : ", disabled") << " }";
}

namespace
{
void flatten (const juce::PopupMenu& menu, const juce::String& prefix, std::vector<MenuEntry>& entries)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            entries.push_back ({ prefix + "-", 0, false });
        else if (item.subMenu != nullptr)
        {
            // The parent's line goes in before the recursion, and its path becomes the prefix: "A"
            // holding "B" holding "C" gives "A/", "A/B/", "A/B/C". Items keep their own enabled
            // flag even under a disabled parent.
            entries.push_back ({ prefix + item.text + "/", 0, item.isEnabled });
            flatten (*item.subMenu, prefix + item.text + "/", entries);
        }
        else
            entries.push_back ({ prefix + item.text, item.itemID, item.isEnabled });
    }
}
} // namespace

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    flatten (menu, {}, entries);
    return entries;
}
} // namespace halvern::test
