// The parameters as a host lists, shows and automates them.
#include "HostedPlugin.h"

namespace halvern::host
{
namespace
{
// The step count JUCE reports for a parameter that does not set its own; in the table it means "no
// steps".
const int continuous = juce::AudioProcessor::getDefaultNumParameterSteps();

// One row per product parameter. The texts are compared exactly, so they also fix the number of
// decimals.
struct ParameterCase
{
    // Position in the host's list, which the tests use to find the parameter; the name is only
    // checked.
    int index;
    juce::String name;
    juce::String label;
    juce::String minimumText;
    juce::String defaultText;
    juce::String maximumText;
    // Text typed in between two steps, and the step it lands on.
    juce::String offStepText;
    juce::String snappedText;
    int numSteps;
};

// GoogleTest finds this by its argument's type and prints the name in failure messages in place of
// the raw bytes.
void PrintTo (const ParameterCase& parameterCase, std::ostream* stream) { *stream << parameterCase.name; }

// The framework's int parameters do not call themselves discrete, so a host
// moves Meter and Pad like the float ones; what they show still snaps to whole
// numbers. Only Mode, a bool, reports its two steps.
// clang-format off
const ParameterCase parameterCases[] = {
    { 0, "Input",       "dB", "-50.0", "-25.0", "0.0",   "-37.46", "-37.5", continuous },
    { 1, "Slope",       "",   "0.00",  "2.00",  "10.00", "3.004",  "3.00",  continuous },
    { 2, "Release",     "",   "0.00",  "5.00",  "10.00", "7.216",  "7.22",  continuous },
    { 3, "Mismatch",    "",   "0",     "0",     "100",   "41.4",   "41",    continuous },
    { 4, "Output",      "dB", "-50.0", "-25.0", "0.0",   "-12.34", "-12.3", continuous },
    { 5, "Mix",         "%",  "0",     "100",   "100",   "62.6",   "63",    continuous },
    { 6, "Meter",       "",   "0",     "0",     "2",     "1.4",    "1",     continuous },
    { 7, "Pad",         "",   "0",     "0",     "2",     "1.4",    "1",     continuous },
    { 8, "Output Trim", "dB", "-12.0", "0.0",   "12.0",  "-7.04",  "-7.0",  continuous },
    { 9, "Mode",        "",   "Off",   "Off",   "On",    "1",      "On",    2 },
};
// clang-format on

using HostedParameters = HostedPluginTest;

TEST_F (HostedParameters, AreTheProductsTenFollowedByTheWrappersBypass)
{
    const auto& parameters = plugin().getParameters();
    // Stops the test on a wrong count, since the lines below index the eleventh entry.
    ASSERT_EQ (11, parameters.size());
    EXPECT_EQ (juce::String ("Bypass"), parameters[10]->getName (1024));
    EXPECT_EQ (parameters[10], plugin().getBypassParameter());
    EXPECT_TRUE (parameters[10]->isAutomatable());
}

class HostedParameter : public HostedPluginTest, public testing::WithParamInterface<ParameterCase>
{
protected:
    juce::AudioProcessorParameter& hosted() const
    {
        const auto& parameters = plugin().getParameters();
        // Past the end, JUCE's array would give a null pointer to dereference. The exception fails
        // just this test, and the other cases still run.
        if (GetParam().index >= parameters.size())
            throw std::out_of_range ("the plug-in has too few parameters");
        return *parameters[GetParam().index];
    }
};

TEST_P (HostedParameter, ShowsItsNameUnitRangeAndDefault)
{
    const auto& expected = GetParam();
    const auto& parameter = hosted();
    EXPECT_EQ (expected.name, parameter.getName (1024));
    EXPECT_EQ (expected.label, parameter.getLabel());
    // 0 and 1 are the ends of the normalised range, whatever the parameter's own units are.
    EXPECT_EQ (expected.minimumText, parameter.getText (0.0f, 1024));
    EXPECT_EQ (expected.maximumText, parameter.getText (1.0f, 1024));
    EXPECT_EQ (expected.defaultText, parameter.getText (parameter.getDefaultValue(), 1024));
    // SetUp has just created the instance and nothing has moved the parameter, so its current
    // value must still be the default.
    EXPECT_EQ (expected.defaultText, parameter.getCurrentValueAsText());
}

TEST_P (HostedParameter, MovesInItsStepsAndIsAutomatable)
{
    const auto& expected = GetParam();
    const auto& parameter = hosted();
    EXPECT_EQ (expected.numSteps, parameter.getNumSteps());
    // Only Mode's row has a step count other than continuous, so it alone must call itself
    // discrete.
    EXPECT_EQ (expected.numSteps != continuous, parameter.isDiscrete());
    // Goes from text to normalised value and back: "-37.46" must come back as "-37.5" for Input,
    // and "1.4" as "1" for Meter.
    EXPECT_EQ (expected.snappedText, parameter.getText (parameter.getValueForText (expected.offStepText), 1024));
    EXPECT_TRUE (parameter.isAutomatable());
}

// Test names may not hold spaces, so "Output Trim" becomes "OutputTrim". Names must stay unique
// once the spaces are gone.
INSTANTIATE_TEST_SUITE_P (HostedPlugin, HostedParameter, testing::ValuesIn (parameterCases),
                          [] (const auto& testCase) { return testCase.param.name.removeCharacters (" ").toStdString(); });
} // namespace
} // namespace halvern::host
