/*
 * Connects the host to the DSP engine, the parameter tree, the preset and update managers and the
 * editor. Parameter values reach the engine through pushParameters, once in prepareToPlay and then
 * before each processed block. Audio is handled in double precision; single-precision blocks are
 * copied into a work buffer, run through the same code and copied back. Bypassed blocks skip the
 * engine and go through a delay line set to the reported latency. Saved states travel as the
 * framework's binary XML and are checked before they replace anything.
 */
#include "HalvernL470Processor.h"
#include "EmbeddedImage.h"
#include "HalvernAudioProcessorEditor.h"
#include "ModuleGlobals.h"
#include "ParameterState.h"
#include "PresetFiles.h"
#include "WebAddresses.h"

#include <cmath>

namespace
{
const juce::String productName { "QV Halvern 470 Levelwright" };
const juce::String companyName { "Quorvatone" };
const juce::String productVersion { JucePlugin_VersionString };
constexpr int parameterVersionHint = 65539;

juce::ParameterID parameterId (const char* id) { return { id, parameterVersionHint }; }

std::unique_ptr<juce::AudioParameterFloat> floatParameter (const char* id, const char* name, float start, float end,
                                                           float interval, float defaultValue, const char* label = "")
{
    // The attributes hold what the older constructor taking the label after the
    // default would set: the label, the generic category, the framework's text.
    return std::make_unique<FiniteParameter<juce::AudioParameterFloat>> (
        parameterId (id), name, juce::NormalisableRange<float> (start, end, interval, 1.0f), defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (label));
}

std::unique_ptr<juce::AudioParameterInt> intParameter (const char* id, const char* name)
{
    return std::make_unique<FiniteParameter<juce::AudioParameterInt>> (parameterId (id), name, 0, 2, 0);
}

// The framework's reader of its binary XML form, after checks of our own: the
// framework's XML parser reads past the end of text that is not valid UTF-8,
// and hangs or overflows its stack on some other text, and a chunk beyond the
// size bound is far larger than any state of ours, so such a chunk is refused
// like any other that does not parse.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;
    // The size is tested first, so both 4-byte header words, the magic number and the text length,
    // lie inside the chunk when they are read.
    if (sizeInBytes <= 8 || sizeInBytes > presetfiles::maximumStateChunkSize
        || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    // The stored length is unsigned, so one too large for an int turns negative here and is
    // refused by the length test below.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + 8;
    // The shorter of the claimed and the real length counts: a chunk of 108 bytes that claims 500
    // bytes of text has only its 100 real ones checked.
    const int textSize = juce::jmin (sizeInBytes - 8, length);
    if (length <= 0 || ! presetfiles::isStrictUtf8 (text, textSize)
        || ! presetfiles::isSafeXmlText (juce::String::fromUTF8 (text, textSize)))
        return {};

    return juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
}
} // namespace

// The id must name a parameter of the layout, since both look-ups are dereferenced untested. The
// default is converted to the parameter's own units, which the raw value also uses: for INPUT, a
// normalised 0.5 becomes -25 dB.
HalvernL470Processor::ParameterValue::ParameterValue (juce::AudioProcessorValueTreeState& state, const char* id)
    : value (*state.getRawParameterValue (id)),
      defaultValue (state.getParameter (id)->convertFrom0to1 (state.getParameter (id)->getDefaultValue()))
{
}

double HalvernL470Processor::ParameterValue::load() const
{
    // Loaded once, so the value tested is the value returned even if another thread stores a new
    // one in between.
    const auto current = value.load();
    return std::isfinite (current) ? current : defaultValue;
}

std::vector<HalvernL470Processor::PushedControl>
    HalvernL470Processor::findPushedControls (juce::AudioProcessorValueTreeState& state, DspEngine& engine)
{
    // The look-ups by parameter ID and control label are done here, so that pushParameters only
    // has to walk the finished list for each block.
    std::vector<PushedControl> pushed;
    pushed.reserve (std::size (modelcontrols::rows));
    for (const auto& row : modelcontrols::rows)
        pushed.push_back ({ ParameterValue (state, row.parameterId),
                            row.stereoOnly ? engine.findStereoControl (row.label) : engine.findControl (row.label),
                            row.conversion });
    return pushed;
}

HalvernL470Processor::HalvernL470Processor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Parameters", createParameterLayout())
{
    addListener (this);

    auto& state = parameters.state;
    state.setProperty (presetNameId, juce::String(), nullptr);
    state.setProperty ("companyName", companyName, nullptr);
    state.setProperty ("pluginName", productName, nullptr);
    state.setProperty ("version", productVersion, nullptr);

    presetManager = std::make_unique<QVPresetManager> (parameters, presetPathValue, dataFolder);

    updateManager = std::make_unique<QVUpdateManager> (&settings);
    // updateStatusValue now shares the manager's own value, so whoever listens to it follows the
    // status the update check sets.
    updateStatusValue.referTo (updateManager->status);
    updateManager->checkForUpdates (webaddresses::versionDocument());

    // Setting the maximum allocates memory, so it is done here and not on the audio thread. The
    // delay set in prepareToPlay cannot go beyond this bound.
    bypassDelay.setMaximumDelayInSamples (maximumBypassDelay);
    presetPathValue = juce::String();
}

HalvernL470Processor::~HalvernL470Processor()
{
    // Changes wait up to the delay set in settingsOptions before they are written, so one still
    // pending is saved now.
    settings.saveIfNeeded();
    // The managers were built on settings and parameters, so they are released here while both
    // still exist, whatever order the members are declared in.
    updateManager.reset();
    presetManager.reset();
    removeListener (this);
}

juce::PropertiesFile::Options HalvernL470Processor::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = "settings";
    // An absolute folder makes the user and the common settings one and the same file.
    options.folderName = dataFolder.getFullPathName();
    // The framework asserts on macOS that a library subfolder is named, though the absolute folder
    // above decides the place.
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Each change restarts this wait, so a burst of changes is written to disk once.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::AudioProcessorValueTreeState::ParameterLayout HalvernL470Processor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // MODE must stay the last parameter, because setMode finds it by position. The first string of
    // each entry is the ID that states and look-ups use, the second only the name shown, so the
    // control shown as "Mismatch" is still reached as HPF.
    layout.add (floatParameter ("INPUT", "Input", -50.0f, 0.0f, 0.1f, -25.0f, "dB"),
                floatParameter ("SLOPE", "Slope", 0.0f, 10.0f, 0.01f, 2.0f),
                floatParameter ("RELEASE", "Release", 0.0f, 10.0f, 0.01f, 5.0f),
                floatParameter ("HPF", "Mismatch", 0.0f, 100.0f, 1.0f, 0.0f),
                floatParameter ("OUTPUT", "Output", -50.0f, 0.0f, 0.1f, -25.0f, "dB"),
                floatParameter ("MIX", "Mix", 0.0f, 100.0f, 1.0f, 100.0f, "%"),
                intParameter ("METER", "Meter"),
                intParameter ("PAD", "Pad"),
                floatParameter ("OUTTRIM", "Output Trim", -12.0f, 12.0f, 0.1f, 0.0f, "dB"),
                std::make_unique<FiniteParameter<juce::AudioParameterBool>> (parameterId ("MODE"), "Mode", false));
    return layout;
}

const juce::String HalvernL470Processor::getName() const { return productName; }

void HalvernL470Processor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    dspEngine.prepare (sampleRate, maximumExpectedSamplesPerBlock, getTotalNumInputChannels(),
                       getTotalNumOutputChannels());

    // The host takes whole samples only, so a fractional latency is rounded up, 2.3 to 3 for
    // example. The bypass delay uses the same rounded number, which keeps bypassed audio in line
    // with what the host compensates for.
    const int latency = (int) std::ceil (latencyInSamples);
    setLatencySamples (latency);

    // Remembered because processBlockBypassed may not use more channels than the delay line was
    // prepared for.
    bypassDelayChannels = getTotalNumOutputChannels();
    bypassDelay.prepare ({ sampleRate, (juce::uint32) juce::jmax (1, maximumExpectedSamplesPerBlock),
                           (juce::uint32) bypassDelayChannels });
    bypassDelay.setDelay ((double) latency);

    // Single-precision blocks run through the work buffer; sizing it here keeps
    // the audio thread from allocating on the first block.
    if (! isUsingDoublePrecision())
        doubleBuffer.setSize (juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()),
                              maximumExpectedSamplesPerBlock, false, false, true);

    // Comes after the engine is prepared, so the first block already starts from the current
    // parameter values.
    pushParameters();
}

void HalvernL470Processor::releaseResources() {}

void HalvernL470Processor::reset()
{
    dspEngine.reset();
    bypassDelay.reset();
}

void HalvernL470Processor::resetOnTransportStart()
{
    // Without a play head or a position the last known one is kept, so a host that briefly reports
    // nothing does not look like a stop followed by a new start.
    if (auto* hostPlayHead = getPlayHead())
        if (auto position = hostPlayHead->getPosition())
            positionInfo = *position;

    const bool playing = positionInfo.getIsPlaying();
    // Only the change from stopped to playing resets: blocks reported as stopped, playing, playing
    // cause one reset, at the second block.
    if (playing && ! wasPlaying)
        reset();
    wasPlaying = playing;
}

void HalvernL470Processor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    resetOnTransportStart();

    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // Output channels without an input may arrive holding leftovers. With mono in and stereo out,
    // channel 1 is silenced before the engine runs. The second bound covers a buffer with fewer
    // channels than the bus layout.
    for (int channel = getTotalNumInputChannels();
         channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    pushParameters();
    dspEngine.process (buffer);
}

template <typename Process>
void HalvernL470Processor::processInDoublePrecision (juce::AudioBuffer<float>& buffer, Process&& process)
{
    // The true argument lets the work buffer reuse the memory it has, so a block within the size
    // set in prepareToPlay does not allocate. The copy back finds matching dimensions and writes
    // into the host's own samples.
    doubleBuffer.makeCopyOf (buffer, true);
    process (doubleBuffer);
    buffer.makeCopyOf (doubleBuffer, true);
}

void HalvernL470Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processInDoublePrecision (buffer, [&] (juce::AudioBuffer<double>& block) { processBlock (block, midi); });
}

void HalvernL470Processor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    // Channels the delay line was not prepared for pass through as they are.
    const int channels = juce::jmin (buffer.getNumChannels(), bypassDelayChannels);
    for (int channel = 0; channel < channels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Pushing before popping makes a delay of 0 return the same sample. With a delay of 3,
            // a cleared line turns 1, 2, 3, 4 into 0, 0, 0, 1.
            bypassDelay.pushSample (channel, samples[i]);
            samples[i] = bypassDelay.popSample (channel);
        }
    }
}

void HalvernL470Processor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processInDoublePrecision (buffer, [&] (juce::AudioBuffer<double>& block) { processBlockBypassed (block, midi); });
}

void HalvernL470Processor::pushParameters()
{
    // Each value passes from the parameter, with its default standing in for a non-finite one,
    // through the row's conversion to the engine's control.
    for (const auto& pushed : pushedControls)
        dspEngine.setControl (pushed.control, pushed.conversion (pushed.value.load()));
}

float HalvernL470Processor::getMeterLevel()
{
    // Compared before the conversion, which is undefined for NaN and huge values.
    const float meter = meterValue.load();
    // The negated form also catches NaN, for which both comparisons are false. A plain test for
    // values outside the range would let it through.
    if (! (meter > -1.0f && meter < 3.0f))
        return 0.0f;

    const int meterMode = (int) meter;
    // Mode 0 tops out at 0 dB, a level of 1.0; the other modes reach 3 dB, about 1.41. The floor
    // of -20 dB gives 0.1, which is also the result for a NaN reading.
    const float ceilingDb = meterMode == 0 ? 0.0f : 3.0f;
    return std::pow (10.0f, readOut (dspEngine.getMeterBar(), -20.0f, ceilingDb) / 20.0f);
}

float HalvernL470Processor::getThresholdLevel() { return readOut (dspEngine.getOutput ("THRESHOLD"), 0.0f, 1.0f); }

float HalvernL470Processor::getOverloadLevel() { return readOut (dspEngine.getOutput ("OVERLOAD"), 0.0f, 1.0f); }

float HalvernL470Processor::readOut (double output, float lowest, float highest)
{
    // jlimit would pass NaN on to the meters, which have no place for it.
    // Held in double precision, so that no value is too large to narrow.
    return std::isnan (output) ? lowest : (float) juce::jlimit ((double) lowest, (double) highest, output);
}

void HalvernL470Processor::setMode (bool vintage)
{
    // Relies on MODE being added last in createParameterLayout. The gesture calls around the
    // change let the host record it as one edit, and the value is given in normalised form, 0 or
    // 1.
    auto* mode = getParameters().getLast();
    mode->beginChangeGesture();
    mode->setValueNotifyingHost (vintage ? 1.0f : 0.0f);
    mode->endChangeGesture();
}

juce::AudioProcessorEditor* HalvernL470Processor::createEditor()
{
    // The editor's parts then find all their pictures in the image cache,
    // decoded side by side, instead of decoding them one after another.
    decodeEmbeddedPicturesIntoCache();
    return new HalvernAudioProcessorEditor (*this);
}

void HalvernL470Processor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    // Set on the copy, so the path goes into the saved chunk without touching the live tree or
    // alerting its listeners.
    state.setProperty ("presetPath", presetPathValue.getValue(), nullptr);
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void HalvernL470Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    // Everything is checked before the first assignment, so a refused chunk leaves the current
    // parameters and preset path as they are.
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    const auto state = juce::ValueTree::fromXml (*xml);
    // A state saved without this property gives an empty path, not the one from before.
    presetPathValue = state.getProperty ("presetPath").toString();
    replaceParameterState (parameters, state);
}

bool HalvernL470Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();
    // Stereo to mono is the refused pairing of the two formats. Mono to stereo is accepted, which
    // is why processBlock has to clear the extra output channel.
    if (output == juce::AudioChannelSet::mono())
        return input == juce::AudioChannelSet::mono();
    if (output == juce::AudioChannelSet::stereo())
        return input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo();
    return false;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The framework's wrapper calls this for a new instance and takes ownership of the object.
    return new HalvernL470Processor();
}
