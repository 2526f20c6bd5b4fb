// The model declares its boxes, controls and outputs in a fixed sequence that
// hosts of the control map and the editor's labels rely on.
#include "Models.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Seventeen significant digits are enough to tell any two different doubles apart, so equal text
// means equal value. The expected lines go through the same function, which lets 0.1 appear as
// 0.10000000000000001 on both sides. The longest finite result, such as -1.7976931348623157e+308,
// fits the buffer.
std::string number (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.17g", value);
    return text;
}

// Writes every declaration call as one line; cells are named by the label that
// is later added for them, so declares made before the add read naturally.
class RecordingUI : public UI
{
public:
    // Labels are resolved here, after the whole interface has been built, because a cell's
    // declares arrive before the call that names it. A declare on a cell that never received a
    // label makes at() throw instead of yielding a vague line.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        for (const auto& event : events)
            result.push_back (event.zone == nullptr ? event.text
                                                    : "declare " + labels.at (event.zone) + event.text);
        return result;
    }

    void openTabBox (const char* label) override { add ("openTabBox " + std::string (label)); }
    void openHorizontalBox (const char* label) override { add ("openHorizontalBox " + std::string (label)); }
    void openVerticalBox (const char* label) override { add ("openVerticalBox " + std::string (label)); }
    void closeBox() override { add ("closeBox"); }
    // This and the other overrides with an unnamed zone log the widget but record no label, so a
    // declare on such a cell could not be resolved in lines(). Only horizontal sliders and
    // bargraphs are expected to carry declares.
    void addButton (const char* label, double*) override { add ("button " + std::string (label)); }
    void addCheckButton (const char* label, double*) override { add ("checkButton " + std::string (label)); }
    void addVerticalSlider (const char* label, double*, double, double, double, double) override
    {
        add ("verticalSlider " + std::string (label));
    }
    void addHorizontalSlider (const char* label, double* zone, double init, double min, double max, double step) override
    {
        // Keyed by cell, not by label: the two METERBAR cells of the stereo model share a label
        // but must both be found.
        labels[zone] = label;
        add ("slider " + std::string (label) + " " + number (init) + " " + number (min) + " " + number (max) + " "
             + number (step));
    }
    void addNumEntry (const char* label, double*, double, double, double, double) override
    {
        add ("numEntry " + std::string (label));
    }
    void addHorizontalBargraph (const char* label, double* zone, double min, double max) override
    {
        labels[zone] = label;
        add ("bargraph " + std::string (label) + " " + number (min) + " " + number (max));
    }
    void addVerticalBargraph (const char* label, double*, double, double) override
    {
        add ("verticalBargraph " + std::string (label));
    }
    void addSoundfile (const char* label, const char*, Soundfile**) override { add ("soundfile " + std::string (label)); }
    void declare (double* zone, const char* key, const char* value) override
    {
        // The leading space joins the key to whatever name comes before it: a box gives "declare -
        // 0 ''", a cell gives "declare INPUT 0 ''" once its label is known.
        const std::string text = " " + std::string (key) + " '" + value + "'";
        if (zone == nullptr)
            add ("declare -" + text);
        else
            events.push_back ({ zone, text });
    }

private:
    struct Event
    {
        // Null marks a finished line. Otherwise text is only the tail of a declare, and lines()
        // puts the cell's label in front of it.
        double* zone;
        std::string text;
    };

    void add (const std::string& text) { events.push_back ({ nullptr, text }); }

    std::vector<Event> events;
    std::map<double*, std::string> labels;
};

struct Control
{
    const char* label;
    const char* order; // nullptr: no order key
    double init, min, max, step;
};

// Adds one complete box: its order key comes before the opening line, and each control's declares
// come before its slider. INPUT, for instance, becomes "declare INPUT 0 ''", "declare INPUT style
// 'knob'" and "slider INPUT -40 -50 0 0.10000000000000001".
void appendBox (std::vector<std::string>& lines, const char* order, const char* box,
                const std::vector<Control>& controls)
{
    lines.push_back ("declare - " + std::string (order) + " ''");
    lines.push_back ("openHorizontalBox " + std::string (box));
    for (const auto& c : controls)
    {
        const std::string label (c.label);
        // A control without an order key contributes two lines instead of three, so nullptr and ""
        // are not interchangeable here.
        if (c.order != nullptr)
            lines.push_back ("declare " + label + " " + c.order + " ''");
        lines.push_back ("declare " + label + " style 'knob'");
        lines.push_back ("slider " + label + " " + number (c.init) + " " + number (c.min) + " " + number (c.max) + " "
                         + number (c.step));
    }
    lines.push_back ("closeBox");
}

// The stereo model adds "HPF" to the controls and "Mismatch" to the release
// box, and declares each output once per channel.
std::vector<std::string> expectedDeclarations (bool stereo)
{
    // The outer vertical box has no order key of its own; the first key belongs to box A.
    std::vector<std::string> lines { stereo ? "openVerticalBox 407ModuleS" : "openVerticalBox 407ModuleM",
                                     "declare - 0 ''", "openHorizontalBox A" };
    // The order keys jump from 4 to 6 because 5 is reserved for the stereo model's HPF.
    std::vector<Control> controls { { "INPUT", "0", -40, -50, 0, 0.1 },
                                    { "SLOPE", "1", 2, 0, 10, 0.01 },
                                    { "RELEASE", "2", 5, 0, 10, 0.01 },
                                    { "IN-PAD", "3", 2, 0, 2, 1 },
                                    { "METER", "4", 0, 0, 2, 1 },
                                    { "MIX", "6", 100, 0, 100, 1 },
                                    { "OUTPUT", "7", -40, -50, 0, 0.1 },
                                    { "OUTTRIM", "8", 0, -12, 12, 0.1 } };
    std::vector<Control> release { { "attack", nullptr, 0.0005, 0.00001, 0.002, 0.00001 },
                                   { "knee", nullptr, 0.02, 0.00001, 0.05, 0.00001 } };
    if (stereo)
    {
        // Index 5 is the position of MIX, so HPF lands between METER and MIX and fills the gap in
        // the order keys. Adding a control ahead of MIX means moving this index too.
        controls.insert (controls.begin() + 5, { "HPF", "5", 0, 0, 100, 0.1 });
        // Mismatch goes before attack; like its neighbours it has no order key.
        release.insert (release.begin(), { "Mismatch", nullptr, 0.05, 0, 0.5, 0.001 });
    }
    appendBox (lines, "1", "Controls", controls);
    // The lines follow the sequence of the calls, not the order keys: Release has key 4 but is
    // declared second, ahead of Calibration (2) and Distortion (3) in box B.
    appendBox (lines, "4", "Release", release);
    // Closes box A and opens its sibling B. The closeBox after Distortion ends B, so the bargraphs
    // that follow lie directly in the outer vertical box.
    lines.insert (lines.end(), { "closeBox", "declare - 1 ''", "openHorizontalBox B" });
    appendBox (lines, "2", "Calibration",
               { { "INCAL", "0", -14, -24, 24, 0.1 },
                 { "OUTCAL", "1", 3, -24, 24, 0.1 },
                 { "GRCAL", "2", 0, -6, 6, 0.1 },
                 { "OutMeter", "3", 0, -10, 10, 0.1 } });
    appendBox (lines, "3", "Distortion",
               { { "Bias", nullptr, 0.05, -1, 1, 0.001 },
                 { "Boost", nullptr, 0, -6, 6, 0.1 },
                 { "Drive", nullptr, -12, -48, 12, 0.1 },
                 { "LimPump", nullptr, 0, 0, 6, 0.1 },
                 { "PreFreq", nullptr, 2000, 200, 20000, 0.1 },
                 { "PreGain", nullptr, -6, -12, 12, 0.1 },
                 { "TransAmount", nullptr, -24, -48, 48, 0.1 },
                 { "Trans", nullptr, 600, 200, 6000, 0.1 } });
    lines.push_back ("closeBox");
    // The ranges are written as finished text, so they must match what number() prints; whole
    // numbers such as -20 and 3 do. Both channels of one label come before the next label, which
    // gives six lines for mono and twelve for stereo.
    for (const auto& [label, order, range] : { std::tuple { "THRESHOLD", "4", "0 1" },
                                               std::tuple { "METERBAR", "5", "-20 3" },
                                               std::tuple { "OVERLOAD", "6", "0 1" } })
        for (int channel = 0; channel < (stereo ? 2 : 1); ++channel)
        {
            lines.push_back ("declare " + std::string (label) + " " + order + " ''");
            lines.push_back ("bargraph " + std::string (label) + " " + range);
        }
    lines.push_back ("closeBox");
    return lines;
}

void expectDeclarations (dspFaust& model, bool stereo)
{
    RecordingUI ui;
    model.buildUserInterface (&ui);
    const auto actual = ui.lines();
    const auto expected = expectedDeclarations (stereo);
    // A differing count ends this helper before the loop can index past the shorter list. It
    // returns only from here, so the caller still goes on to check its other model.
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (actual[i], expected[i]) << "at declaration " << i;
}

struct MetadataRecorder : Meta
{
    // A key declared twice keeps its last value.
    void declare (const char* key, const char* value) override { entries[key] = value; }
    std::map<std::string, std::string> entries;
};
} // namespace

TEST (ModelDeclaration, ModelsDeclareTheExactSequence)
{
    // The models are never initialised here: the sequence, ranges and initial values must come
    // from buildUserInterface alone, without a sample rate. Each temporary lives until its call
    // has returned.
    expectDeclarations (*halvern::models::createMono(), false);
    expectDeclarations (*halvern::models::createStereo(), true);
}

TEST (ModelDeclaration, ModelsReportTheirChannelsAndSourceMetadata)
{
    struct Case
    {
        // A factory instead of a model, so the table stays copyable and each case builds its own
        // instance in the loop.
        std::unique_ptr<dspFaust> (*create)();
        int channels;
        const char* name;
    };
    for (const auto& c : { Case { halvern::models::createMono, 1, "407ModuleM" },
                           Case { halvern::models::createStereo, 2, "407ModuleS" } })
    {
        const auto model = c.create();
        EXPECT_EQ (model->getNumInputs(), c.channels);
        EXPECT_EQ (model->getNumOutputs(), c.channels);

        MetadataRecorder meta;
        model->metadata (&meta);
        // Looking up a missing key inserts an empty string, so absent metadata fails these
        // expectations instead of throwing.
        EXPECT_EQ (meta.entries["name"], c.name);
        EXPECT_EQ (meta.entries["filename"], std::string (c.name) + ".dsp");
        EXPECT_NE (meta.entries["compile_options"].find ("-double"), std::string::npos);
        EXPECT_NE (meta.entries["compile_options"].find ("-scn dspFaust"), std::string::npos);
        EXPECT_EQ (meta.entries.count ("maths.lib/version"), 1u);
    }
}

TEST (ModelDeclaration, MetadataNamesNoPathOfTheMachineThatBuiltIt)
{
    using namespace halvern::models;
    // The scalar variants are included because their metadata is generated separately from that of
    // the production models.
    for (const auto create : { createMono, createStereo, createMonoScalar, createStereoScalar })
    {
        const auto model = create();
        MetadataRecorder meta;
        model->metadata (&meta);
        // Makes sure there is an option string to inspect; with no entries at all the loop below
        // would pass without checking anything.
        EXPECT_EQ (meta.entries.count ("compile_options"), 1u);
        for (const auto& [key, value] : meta.entries)
        {
            EXPECT_EQ (value.find (HALVERN_SOURCE_DIR), std::string::npos) << key << ": " << value;
            EXPECT_EQ (value.find (HALVERN_BINARY_DIR), std::string::npos) << key << ": " << value;
            // Catches absolute paths outside the two known directories as well. A value "-I /x"
            // splits into "-I" and "/x", and the second word fails, while a relative "a/b.lib"
            // passes. Extraction never yields an empty word, so front() is valid.
            std::istringstream words (value);
            for (std::string word; words >> word;)
                EXPECT_NE (word.front(), '/') << key << ": " << value;
        }
    }
}
