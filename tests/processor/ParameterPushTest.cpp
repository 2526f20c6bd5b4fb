// Every block hands the parameters and the mode's constants to the models: the
// processor's sound equals an engine given exactly those controls by hand.
#include "AudioChecks.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace halvern::test;

namespace
{
// A parameter's ID and the value to give it, in the parameter's own units rather than normalised
// to 0 to 1, as -12.5 and 83 show.
struct ParameterSetting
{
    const char* id;
    float value;
};

// The same settings are written out again, by hand, in setExpectedControls. A value changed in
// only one of the two places makes the comparison fail. MODE is missing here because the test
// writes it separately for each case.
const ParameterSetting kSettings[] = { { "INPUT", -12.5f }, { "OUTPUT", -31.0f }, { "METER", 1.0f },
                                       { "PAD", 1.0f },     { "MIX", 83.0f },     { "HPF", 64.0f },
                                       { "SLOPE", 6.75f },  { "RELEASE", 7.2f },  { "OUTTRIM", -2.5f } };

// The models' controls for those settings, the HPF going to the stereo model only.
void setExpectedControls (DspEngine& engine)
{
    engine.setControl ("INPUT", (double) -12.5f);
    engine.setControl ("OUTPUT", (double) -31.0f);
    engine.setControl ("METER", 1.0);
    // The label differs from the parameter's ID here: PAD drives the control IN-PAD, while the
    // other controls in this function carry the ID itself.
    engine.setControl ("IN-PAD", 1.0);
    engine.setControl ("MIX", 83.0);
    engine.setStereoControl ("HPF", 64.0);
    engine.setControl ("SLOPE", (double) 6.75f);
    // The cast widens the float, giving 7.19999980926513671875. The double literal 7.2 is another
    // number, and since the outputs are compared exactly, even that difference could show. For
    // values such as -12.5 and 6.75, which both types hold exactly, the cast changes nothing.
    engine.setControl ("RELEASE", (double) 7.2f);
    engine.setControl ("OUTTRIM", -2.5);
}

// The mode's hidden constants, written as the exact values the models receive.
void setModeConstants (DspEngine& engine, bool vintage)
{
    engine.setControl ("attack", vintage ? 0.0005000000237487257 : 0.0012000000569969416);
    engine.setControl ("knee", vintage ? 9.999999747378752e-05 : 0.019999999552965164);
    engine.setControl ("LimPump", vintage ? 0.0 : 2.5);
    engine.setControl ("Trans", vintage ? 600.0 : 2000.0);
    engine.setControl ("TransAmount", vintage ? -24.0 : -36.0);
    engine.setControl ("Boost", 0.0);
    // This is 0.1f widened to double. Shortening the literal to 0.1 would give the engine a number
    // that the processor's float constant never becomes.
    engine.setControl ("Bias", 0.10000000149011612);
    engine.setStereoControl ("Mismatch", vintage ? 0.20000000298023224 : 0.05000000074505806);
}

// Works on a copy of the input and returns it processed. The controls are set again before each
// block, which is the order the processor is expected to follow.
juce::AudioBuffer<double> runEngine (DspEngine& engine, const juce::AudioBuffer<double>& input, bool vintage)
{
    juce::AudioBuffer<double> result (input);
    for (int start = 0; start < input.getNumSamples(); start += kBlock)
    {
        // The block refers to the samples of result from start onwards and owns none, so
        // processing it writes straight into result. The last block is cut to the samples that are
        // left, although the callers' lengths are whole multiples of kBlock.
        juce::AudioBuffer<double> block (result.getArrayOfWritePointers(), result.getNumChannels(), start,
                                         juce::jmin (kBlock, input.getNumSamples() - start));
        setExpectedControls (engine);
        setModeConstants (engine, vintage);
        engine.process (block);
    }
    return result;
}

// The position in the enum is what the trace prints, so a failure with "mode 2" is the NaN case.
enum class ModeValue
{
    modern,
    vintage,
    notANumber
};
} // namespace

// Runs two layouts with three modes each, six cases in all. Each one compares a whole processor
// with a bare engine whose controls were set by hand.
TEST (ParameterPush, EachBlockSendsTheParametersAndTheModeConstants)
{
    for (auto layout : { Layout::monoToMono, Layout::stereoToStereo })
        for (auto mode : { ModeValue::modern, ModeValue::vintage, ModeValue::notANumber })
        {
            const int channels = layout == Layout::monoToMono ? 1 : 2;
            SCOPED_TRACE ("channels " + std::to_string (channels) + ", mode " + std::to_string ((int) mode));
            auto processor = makeProcessor (layout, true);
            for (const auto& setting : kSettings)
                setParameter (processor->parameters, setting.id, setting.value);
            // The mode goes straight into the atomic behind the parameter. That is the way to get
            // a NaN in there, because the host's setters must refuse one, as a later test checks.
            auto& modeValue = *processor->parameters.getRawParameterValue ("MODE");
            modeValue = mode == ModeValue::modern ? 0.0f
                      : mode == ModeValue::vintage ? 1.0f
                                                   : std::numeric_limits<float>::quiet_NaN();

            DspEngine engine;
            engine.prepare (kRate, kBlock, channels, channels);
            // With twelve blocks the controls are pushed again and again while the models carry
            // their state along, so a push that disturbs a running model shows as well as a wrong
            // value.
            const auto input = makeSignal<double> (channels, 12 * kBlock, 0.6);
            // A value that is no number stands for the default, modern.
            const auto expected = runEngine (engine, input, mode == ModeValue::vintage);
            const auto actual = processAll (*processor, input);
            // The samples must be equal to the last bit, with no tolerance. A control that is off
            // by one rounding step may therefore fail the test.
            for (int channel = 0; channel < channels; ++channel)
                EXPECT_EQ (samplesOf (actual, channel), samplesOf (expected, channel));
        }
}

// A parameter added without a row in the control table would never reach the
// models, and a row whose label the models do not know writes nothing.
TEST (ParameterPush, EveryParameterHasAControlAndEveryControlIsInTheModels)
{
    // The check relies on a message containing "setParamValue" going to stderr when a label is
    // unknown, so the capture has to start before the processor is made and end right after it.
    testing::internal::CaptureStderr();
    auto processor = makeProcessor (Layout::stereoToStereo);
    const auto errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ (errors.find ("setParamValue"), std::string::npos) << errors;

    std::set<juce::String> tabled;
    for (const auto& row : modelcontrols::rows)
        tabled.insert (row.parameterId);
    for (auto* parameter : processor->getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        // A set counts an ID as 0 or 1, so this asks for at least one row for the parameter, not
        // for exactly one.
        EXPECT_EQ (tabled.count (id), 1u) << id;
    }
}

// Two mono processors get the same input and differ only in HPF, so equal output means that the
// setting does not reach the mono sound.
TEST (ParameterPush, TheStereoOnlyControlsLeaveTheMonoLayoutUnchanged)
{
    const auto input = makeSignal<double> (1, 12 * kBlock, 0.6);
    auto plain = makeProcessor (Layout::monoToMono, true);
    auto linked = makeProcessor (Layout::monoToMono, true);
    setParameter (linked->parameters, "HPF", 100.0f);
    EXPECT_EQ (samplesOf (processAll (*plain, input), 0), samplesOf (processAll (*linked, input), 0));
}

// The late processor first takes four bypassed blocks and gets its SLOPE only then, yet it must
// sound like the early one, which starts fresh. So the bypassed blocks may not leave a trace in
// the models either.
TEST (ParameterPush, ChangesMadeWhileBypassedArriveAtTheFirstProcessedBlock)
{
    const auto input = makeSignal<double> (2, 4 * kBlock, 0.6);
    auto early = makeProcessor (Layout::stereoToStereo, true);
    auto late = makeProcessor (Layout::stereoToStereo, true);

    setParameter (early->parameters, "SLOPE", 9.0f);
    processAll (*late, input, true);
    setParameter (late->parameters, "SLOPE", 9.0f);
    EXPECT_EQ (samplesOf (processAll (*late, input), 0), samplesOf (processAll (*early, input), 0));
}

namespace
{
// The values that are not finite, shared by the two tests below: one tries them through the
// setters, the other writes them past the setters.
const float nonFiniteValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity() };
} // namespace

// A host's normalised value that is no finite number never becomes a
// parameter's value, whichever way the framework hands it over.
TEST (ParameterPush, NonFiniteValuesFromAHostLeaveEveryParameterAsItWas)
{
    // Two routes to the same value: one also tells the host and the listeners, the other sets the
    // value alone. The lambdas capture nothing, so both convert to the one plain function pointer
    // type.
    const std::pair<const char*, void (*) (juce::AudioProcessorParameter&, float)> ways[] = {
        { "setValueNotifyingHost", [] (juce::AudioProcessorParameter& p, float v) { p.setValueNotifyingHost (v); } },
        { "setValue", [] (juce::AudioProcessorParameter& p, float v) { p.setValue (v); } },
    };
    auto processor = makeProcessor (Layout::stereoToStereo);
    for (auto* parameter : processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto id = ranged->getParameterID();
        auto& raw = *processor->parameters.getRawParameterValue (id);
        // A step away from both ends, which an infinity would be clamped to.
        parameter->setValueNotifyingHost (ranged->convertTo0to1 (ranged->convertFrom0to1 (0.4f)));
        // Taken after the parameter has accepted its starting value, so any snapping is already
        // done and the comparisons below can be exact. The normalised and the raw value are both
        // kept, since a bad value might reach just one of them.
        const auto normalised = parameter->getValue();
        const auto value = raw.load();
        for (const auto& [way, set] : ways)
            for (const float bad : nonFiniteValues)
            {
                SCOPED_TRACE (id + " " + way + " " + juce::String (bad));
                set (*parameter, bad);
                EXPECT_EQ (parameter->getValue(), normalised);
                EXPECT_EQ (raw.load(), value);
            }
        // Runs once for each parameter after its six attempts, two routes with three values, so
        // the trace of a failure names the parameter by its ID.
        EXPECT_TRUE (allFinite (processAll (*processor, makeSignal<float> (2, 4 * kBlock, 0.5)))) << id;
    }
    expectSavedStateFiniteAndRestorable (*processor);
}

// Whatever a parameter's atomic holds, the models never see a value that is
// no finite number: the parameter's default stands in.
TEST (ParameterPush, AValueThatIsNoFiniteNumberReachesTheModelsAsTheDefault)
{
    const auto input = makeSignal<double> (2, 4 * kBlock, 0.6);
    // No parameter of this processor is touched, so its output is the sound of the defaults that
    // each altered processor has to match.
    auto reference = makeProcessor (Layout::stereoToStereo, true);
    const auto expected = processAll (*reference, input);
    for (auto* parameter : reference->getParameters())
        for (const float bad : nonFiniteValues)
        {
            const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
            SCOPED_TRACE (id + " " + juce::String (bad));
            // A fresh processor for each pair of parameter and value. A reused one would bring
            // along the models' state and the bad values of earlier rounds.
            auto processor = makeProcessor (Layout::stereoToStereo, true);
            *processor->parameters.getRawParameterValue (id) = bad;
            const auto actual = processAll (*processor, input);
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_EQ (samplesOf (actual, channel), samplesOf (expected, channel));
        }
}
