// The ten parameters as hosts and presets see them, and the state tree that
// carries them.
#include "ParameterState.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Tells which of the framework's parameter classes a row must be, since a range of 0 to 2 in steps
// of 1 could equally belong to a float parameter.
enum class Kind
{
    floating,
    integer,
    boolean
};

// One row of the layout. Range, interval and default are in the parameter's own units, so the test
// converts the normalised default back before it compares.
struct Expected
{
    const char* id;
    const char* name;
    Kind kind;
    float start, end, interval, defaultValue;
    const char* label;
};

// The order of the rows matters, as the test matches them to the processor's parameters by index.
// The id is what stored states refer to and the name is what a host shows; they need not agree, as
// HPF with its name "Mismatch" shows.
const Expected kLayout[] = {
    { "INPUT", "Input", Kind::floating, -50, 0, 0.1f, -25, "dB" },
    { "SLOPE", "Slope", Kind::floating, 0, 10, 0.01f, 2, "" },
    { "RELEASE", "Release", Kind::floating, 0, 10, 0.01f, 5, "" },
    { "HPF", "Mismatch", Kind::floating, 0, 100, 1, 0, "" },
    { "OUTPUT", "Output", Kind::floating, -50, 0, 0.1f, -25, "dB" },
    { "MIX", "Mix", Kind::floating, 0, 100, 1, 100, "%" },
    { "METER", "Meter", Kind::integer, 0, 2, 1, 0, "" },
    { "PAD", "Pad", Kind::integer, 0, 2, 1, 0, "" },
    { "OUTTRIM", "Output Trim", Kind::floating, -12, 12, 0.1f, 0, "dB" },
    { "MODE", "Mode", Kind::boolean, 0, 1, 1, 0, "" },
};
} // namespace

TEST (ParameterLayout, ParametersComeInLayoutOrderWithTheirRangesAndDefaults)
{
    HalvernL470Processor processor;
    const auto& list = processor.getParameters();
    // Has to end the test when it fails, because the loop runs over the processor's list and an
    // eleventh parameter would read past the end of kLayout.
    ASSERT_EQ (list.size(), 10);
    for (int index = 0; index < list.size(); ++index)
    {
        const auto& expected = kLayout[index];
        SCOPED_TRACE (expected.id);
        // The list hands out the framework's base class, which knows neither id nor range, so the
        // cast comes before the other checks and a null ends the test.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (list[index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getVersionHint(), 65539);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), expected.label);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ (range.start, expected.start);
        EXPECT_EQ (range.end, expected.end);
        EXPECT_EQ (range.interval, expected.interval);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // INPUT's default of -25 in a range of -50 to 0 is 0.5 normalised, and converting it must
        // give exactly -25 again. The comparison has no tolerance, so a default that falls beside
        // a step would fail.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), expected.defaultValue);

        // The casts also succeed for a class derived from the framework's, so a parameter may add
        // behaviour of its own and still pass.
        switch (expected.kind)
        {
            case Kind::floating: EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr); break;
            case Kind::integer: EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (parameter), nullptr); break;
            case Kind::boolean: EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr); break;
        }
    }
}

TEST (ParameterLayout, NewStateTreeCarriesTheIdentityAndTheDefaults)
{
    HalvernL470Processor processor;
    const auto tree = processor.parameters.copyState();
    EXPECT_EQ (tree.getType().toString(), "Parameters");

    const std::pair<const char*, const char*> properties[] = { { "presetName", "" },
                                                               { "companyName", "Quorvatone" },
                                                               { "pluginName", "QV Halvern 470 Levelwright" },
                                                               { "version", "1.0.3" } };
    // Four and no more: presetPath belongs to a saved chunk and must not show up in the tree of a
    // new processor.
    ASSERT_EQ (tree.getNumProperties(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (tree.getPropertyName (i).toString(), properties[i].first);
        EXPECT_EQ (tree[properties[i].first].toString(), properties[i].second);
    }

    // The children are sorted by id, unlike kLayout: INPUT is first in the layout but comes after
    // HPF here. Their values are in the parameters' own units, such as -25 for INPUT, not
    // normalised.
    const std::pair<const char*, double> children[] = { { "HPF", 0 },    { "INPUT", -25 }, { "METER", 0 },
                                                        { "MIX", 100 },  { "MODE", 0 },    { "OUTPUT", -25 },
                                                        { "OUTTRIM", 0 }, { "PAD", 0 },    { "RELEASE", 5 },
                                                        { "SLOPE", 2 } };
    ASSERT_EQ (tree.getNumChildren(), 10);
    for (int i = 0; i < 10; ++i)
    {
        const auto child = tree.getChild (i);
        EXPECT_EQ (child.getType().toString(), "PARAM");
        EXPECT_EQ (child["id"].toString(), children[i].first);
        EXPECT_EQ ((double) child["value"], children[i].second) << children[i].first;
    }
}

TEST (ParameterLayout, ReplacedTreesKeepMissingValuesAndIgnoreStrangers)
{
    HalvernL470Processor processor;
    // Away from its default of 0, so that keeping the value can be told from falling back to the
    // default.
    halvern::test::setParameter (processor.parameters, "OUTTRIM", 4.5f);

    // copyState gives a copy, so the edits below do not touch the processor until the tree is
    // handed back through replaceParameterState.
    auto tree = processor.parameters.copyState();
    tree.removeChild (tree.getChildWithProperty ("id", "OUTTRIM"), nullptr);
    // An id that the layout does not have. It must neither disturb the other values nor become a
    // parameter, which the final count of ten confirms.
    juce::ValueTree bypass ("PARAM");
    bypass.setProperty ("id", "BYPASS", nullptr).setProperty ("value", 1.0, nullptr);
    tree.appendChild (bypass, nullptr);
    tree.getChildWithProperty ("id", "MODE").setProperty ("value", 1.0, nullptr);
    tree.getChildWithProperty ("id", "METER").setProperty ("value", 2.0, nullptr);
    replaceParameterState (processor.parameters, tree);

    // OUTTRIM has no child in the new tree, so 4.5 can only be the value it had before. MODE and
    // METER must move to the tree's values, which shows that the replacement did take effect.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("OUTTRIM")->load(), 4.5f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("MODE")->load(), 1.0f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("METER")->load(), 2.0f);
    EXPECT_EQ (processor.getParameters().size(), 10);
}
