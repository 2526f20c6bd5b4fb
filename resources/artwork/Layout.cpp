/*
 * Holds the measurements and labels for both finishes, and turns control positions into angles.
 * Small builders fill in the knob, scale and switch specs, and one function per finish combines
 * them with the rectangles from the placements table. layoutFor builds both layouts once and hands
 * out shared read-only references, which the drawing code reads for bounds, radii and flags. The
 * angle functions keep no state.
 */
#include "Layout.h"
#include "PanelPlacements.h"

namespace halvern::artwork
{
namespace
{
// The three bytes are the UTF-8 form of the minus sign U+2212, and CharPointer_UTF8 makes JUCE
// decode them as such. The digits are appended separately because a hex escape swallows any hex
// digits that follow it in the same literal.
juce::String minus (const char* digits) { return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + digits; }

// Label counts must fit the scales below: one per major tick, (tickCount - 1) / majorEvery + 1.
// Here 21 ticks with every 4th major give 6 labels; the 0 to 10 scale has every 2nd major and
// gives 11.
juce::StringArray decibelLabels() { return { minus ("50"), minus ("40"), minus ("30"), minus ("20"), minus ("10"), "0" }; }
juce::StringArray zeroToTen() { return { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }; }
juce::StringArray percentLabels() { return { "0", "50", "100" }; }
juce::StringArray trimLabels() { return { minus ("12"), "0", "+12" }; }

// Leaves hasMask and transparent at their defaults; the two wrappers below switch them on.
KnobSpec knob (const char* name, juce::Rectangle<int> bounds, KnobKind kind, float radius, ScaleSpec scale,
               const char* caption, float captionOffset, float captionHeight)
{
    KnobSpec spec;
    spec.name = name;
    spec.bounds = bounds;
    spec.kind = kind;
    spec.radius = radius;
    spec.scale = std::move (scale);
    spec.caption = caption;
    spec.captionOffset = captionOffset;
    spec.captionHeight = captionHeight;
    return spec;
}

// Works on its own copy and returns it, so it can wrap a knob call inside the list. The flag makes
// renderKnob add a mask picture beside the strip.
KnobSpec withMask (KnobSpec spec)
{
    spec.hasMask = true;
    return spec;
}

// Makes renderKnob skip the panel crop, leaving the knob strip without a backdrop.
KnobSpec transparent (KnobSpec spec)
{
    spec.transparent = true;
    return spec;
}

// The values are passed on by position, and the last five are all floats, so a swapped pair would
// still compile.
ScaleSpec scale (int tickCount, int majorEvery, const juce::StringArray& labels, float tickInner, float minorOuter,
                 float majorOuter, float labelGap, float labelHeight)
{
    return { tickCount, majorEvery, labels, tickInner, minorOuter, majorOuter, labelGap, labelHeight };
}

// The labels stay in one order for both finishes, while rows carries the arrangement that differs.
// With { 0, 2, 1 }, GR goes with row 0, +12 with row 2 and +4 with row 1.
SwitchSpec meterSwitch (juce::Rectangle<int> bounds, std::array<int, 3> rows, float radius, float captionOffset)
{
    return { "meter", bounds, { "GR", "+12", "+4" }, rows, radius, 6.0f, 17.0f, "METER", captionOffset, 19.0f };
}

SwitchSpec padSwitch (juce::Rectangle<int> bounds, std::array<int, 3> rows, float radius, float captionOffset)
{
    return { "pad", bounds, { minus ("30"), minus ("18"), minus ("4") }, rows, radius, 6.0f, 17.0f, "PAD",
             captionOffset, 19.0f };
}

PanelLayout makeVintageLayout()
{
    // The part serves as the index into placements, so the table's order has to agree with the
    // Part values.
    const auto at = [] (panelLayout::Part part) { return panelLayout::placements[part].vintage; };
    // Distances grow outwards: the big knobs have radius 84, their ticks start at 95 and end at
    // 102, or at 108 for major ones. A larger knob radius needs the scale and caption offset
    // checked too.
    const auto big = scale (21, 4, decibelLabels(), 95.0f, 102.0f, 108.0f, 9.0f, 21.0f);
    const auto medium = scale (21, 2, zeroToTen(), 57.0f, 62.0f, 66.0f, 6.0f, 17.0f);
    const auto small = scale (11, 5, percentLabels(), 27.0f, 30.0f, 33.0f, 4.0f, 14.0f);
    const auto trim = scale (9, 4, trimLabels(), 16.0f, 18.5f, 20.5f, 3.0f, 12.0f);

    PanelLayout layout;
    // Input, release and slope get masks in this finish, but output does not.
    layout.knobs = {
        knob ("hpf", at (panelLayout::hpf), KnobKind::bakeliteSkirted, 23.0f, small, "MISMATCH", 53.0f, 16.0f),
        withMask (knob ("input", at (panelLayout::input), KnobKind::bakeliteSkirted, 84.0f, big, "INPUT", 121.0f, 22.0f)),
        knob ("mix", at (panelLayout::mix), KnobKind::bakeliteSkirted, 23.0f, small, "MIX", 53.0f, 16.0f),
        knob ("output", at (panelLayout::output), KnobKind::bakeliteSkirted, 84.0f, big, "OUTPUT", 121.0f, 22.0f),
        withMask (knob ("release", at (panelLayout::release), KnobKind::bakeliteChickenHead, 58.0f, medium, "RELEASE", 86.0f, 19.0f)),
        withMask (knob ("slope", at (panelLayout::slope), KnobKind::bakeliteChickenHead, 58.0f, medium, "SLOPE", 86.0f, 19.0f)),
        transparent (knob ("outtrim", at (panelLayout::outTrim), KnobKind::bakeliteSmall, 13.0f, trim, "TRIM", 39.0f, 13.0f)),
    };
    // The pad rows run in reverse here, pairing the -30 label with row 2 and -4 with row 0.
    layout.switches = { meterSwitch (at (panelLayout::meter), { 0, 1, 2 }, 44.0f, 67.0f),
                        padSwitch (at (panelLayout::pad), { 2, 1, 0 }, 44.0f, 65.0f) };
    layout.thresholdLamp = { at (panelLayout::thresholdLamp), 21.0f, "THRESHOLD", 49.0f, 16.0f };
    layout.overloadLamp = { at (panelLayout::overloadLamp), 14.5f, "OVERLOAD", 35.0f, 16.0f };
    layout.vuMeter = at (panelLayout::vuMeter);
    return layout;
}

PanelLayout makeModernLayout()
{
    const auto at = [] (panelLayout::Part part) { return panelLayout::placements[part].modern; };
    const auto big = scale (21, 4, decibelLabels(), 90.0f, 96.0f, 101.0f, 9.0f, 20.0f);
    const auto medium = scale (21, 2, zeroToTen(), 48.0f, 53.0f, 57.0f, 6.0f, 16.0f);
    const auto small = scale (11, 5, percentLabels(), 25.0f, 28.0f, 31.0f, 4.0f, 14.0f);
    const auto trim = scale (9, 4, trimLabels(), 16.0f, 18.5f, 20.5f, 3.0f, 12.0f);

    PanelLayout layout;
    // Output has a mask here as well, so this finish yields one mask picture more than the vintage
    // one.
    layout.knobs = {
        knob ("hpf", at (panelLayout::hpf), KnobKind::aluminium, 21.0f, small, "MISMATCH", 53.0f, 16.0f),
        withMask (knob ("input", at (panelLayout::input), KnobKind::aluminium, 80.0f, big, "INPUT", 115.0f, 22.0f)),
        knob ("mix", at (panelLayout::mix), KnobKind::aluminium, 21.0f, small, "MIX", 53.0f, 16.0f),
        withMask (knob ("output", at (panelLayout::output), KnobKind::aluminium, 80.0f, big, "OUTPUT", 115.0f, 22.0f)),
        withMask (knob ("release", at (panelLayout::release), KnobKind::aluminium, 42.0f, medium, "RELEASE", 80.0f, 19.0f)),
        withMask (knob ("slope", at (panelLayout::slope), KnobKind::aluminium, 42.0f, medium, "SLOPE", 80.0f, 19.0f)),
        transparent (knob ("outtrim", at (panelLayout::outTrim), KnobKind::setScrew, 13.0f, trim, "TRIM", 39.0f, 13.0f)),
    };
    // Here the meter rows are the permuted ones and the pad rows run straight, so row lists cannot
    // be copied between finishes.
    layout.switches = { meterSwitch (at (panelLayout::meter), { 0, 2, 1 }, 34.0f, 72.0f),
                        padSwitch (at (panelLayout::pad), { 0, 1, 2 }, 34.0f, 70.0f) };
    layout.thresholdLamp = { at (panelLayout::thresholdLamp), 14.0f, "THRESHOLD", 35.0f, 16.0f };
    layout.overloadLamp = { at (panelLayout::overloadLamp), 14.0f, "OVERLOAD", 35.0f, 16.0f };
    layout.vuMeter = at (panelLayout::vuMeter);
    return layout;
}
} // namespace

// The result becomes part of the knob and mask file names, so changing a word renames those
// pictures.
juce::String finishName (Finish finish)
{
    return finish == Finish::vintage ? "vintage" : "modern";
}

const PanelLayout& layoutFor (Finish finish)
{
    // Both layouts are built on the first call, whichever finish is asked for, and live until the
    // program ends, so callers may keep the reference.
    static const PanelLayout vintage = makeVintageLayout();
    static const PanelLayout modern = makeModernLayout();
    return finish == Finish::vintage ? vintage : modern;
}

// Maps 0 to -135 degrees, 0.5 to 0 and 1 to +135, in radians. Nothing is clamped: 1.1 would give
// 162 degrees.
float sweepAngle (float proportion)
{
    return juce::degreesToRadians (-135.0f + 270.0f * proportion);
}

// Positions 0, 1 and 2 give -45, 0 and +45 degrees, in radians; other values carry on in steps of
// 45.
float switchAngle (int position)
{
    return juce::degreesToRadians (45.0f * (float) (position - 1));
}
} // namespace halvern::artwork
