// Where every control of the front panel sits, for both finishes, and what is
// printed around it.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace halvern::artwork
{
enum class Finish
{
    vintage,
    modern
};

constexpr std::array<Finish, 2> allFinishes { Finish::vintage, Finish::modern };
constexpr int panelWidth = 3000;
constexpr int panelHeight = 600;

juce::String finishName (Finish finish);

// The printed scale around a rotary control: tickCount ticks spread over the
// pointer's sweep, every majorEvery-th one long, and labels spread evenly
// over the same sweep, each labelGap clear of the long ticks' ends.
struct ScaleSpec
{
    int tickCount = 11;
    int majorEvery = 1;
    juce::StringArray labels;
    float tickInner = 0.0f, minorOuter = 0.0f, majorOuter = 0.0f;
    float labelGap = 0.0f, labelHeight = 0.0f;
};

enum class KnobKind
{
    bakeliteSkirted,
    bakeliteChickenHead,
    bakeliteSmall,
    aluminium,
    setScrew
};

struct KnobSpec
{
    juce::String name;                  // knob_<name>_<finish>.png
    juce::Rectangle<int> bounds;        // on the panel, also the size of one frame
    KnobKind kind = KnobKind::aluminium;
    float radius = 0.0f;                // outer radius of the knob body
    ScaleSpec scale;
    juce::String caption;
    float captionOffset = 0.0f;         // caption centre below the knob centre
    float captionHeight = 0.0f;
    bool transparent = false;           // drawn on transparency instead of the panel
    bool hasMask = false;

    juce::Point<float> centre() const { return bounds.toFloat().getCentre(); }
};

struct SwitchSpec
{
    juce::String name;                  // switch_<name>_<finish>.png
    juce::Rectangle<int> bounds;
    std::array<juce::String, 3> legends;    // positions 0, 1, 2
    std::array<int, 3> rowPositions;        // the position each row of the strip shows
    float radius = 0.0f;
    float legendGap = 0.0f, legendHeight = 0.0f;    // legends clear of the position ticks
    juce::String caption;
    float captionOffset = 0.0f, captionHeight = 0.0f;

    juce::Point<float> centre() const { return bounds.toFloat().getCentre(); }
};

struct LampSpec
{
    juce::Rectangle<int> bounds;
    float radius = 0.0f;                // outer radius of the bezel
    juce::String caption;
    float captionOffset = 0.0f, captionHeight = 0.0f;

    juce::Point<float> centre() const { return bounds.toFloat().getCentre(); }
};

struct PanelLayout
{
    std::vector<KnobSpec> knobs;
    std::vector<SwitchSpec> switches;
    LampSpec thresholdLamp, overloadLamp;
    juce::Rectangle<int> vuMeter;
};

const PanelLayout& layoutFor (Finish finish);

// Pointer angle in radians clockwise from straight up, for a position in
// [0, 1] of the sweep from 135 degrees left to 135 degrees right.
float sweepAngle (float proportion);

// Pointer angle of a three-position switch.
float switchAngle (int position);
} // namespace halvern::artwork
