// Where each part of the front panel sits on the 3000 by 600 panel, in both
// finishes. The editor places its knobs, lamps and meter here, and the artwork
// program draws the panel pictures and cuts the film strips at the same places,
// so each size is also one frame of that part's artwork.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace panelLayout
{
// In the knob panel's member order, which is also its stacking order.
enum Part : size_t
{
    hpf,
    input,
    meter,
    mix,
    output,
    pad,
    release,
    slope,
    outTrim,
    thresholdLamp,
    overloadLamp,
    vuMeter,
    partCount
};

struct Placement
{
    juce::Rectangle<int> vintage, modern;

    juce::Rectangle<int> in (bool vintageFinish) const { return vintageFinish ? vintage : modern; }
};

inline const std::array<Placement, partCount> placements { {
    { { 1017, 376, 73, 74 }, { 1023, 381, 62, 62 } },     // hpf
    { { 244, 139, 292, 274 }, { 246, 147, 270, 278 } },   // input
    { { 2121, 111, 122, 134 }, { 2145, 111, 115, 158 } }, // meter
    { { 1910, 376, 73, 74 }, { 1918, 381, 62, 62 } },     // mix
    { { 2464, 139, 292, 270 }, { 2491, 147, 267, 278 } }, // output
    { { 2121, 320, 122, 131 }, { 2145, 321, 115, 150 } }, // pad
    { { 734, 319, 161, 135 }, { 739, 322, 140, 155 } },   // release
    { { 734, 106, 161, 141 }, { 739, 110, 140, 153 } },   // slope
    { { 2778, 373, 43, 44 }, { 2778, 373, 43, 44 } },     // outTrim
    { { 1013, 231, 82, 73 }, { 1035, 253, 40, 40 } },     // thresholdLamp
    { { 1928, 254, 38, 38 }, { 1927, 252, 40, 40 } },     // overloadLamp
    { { 1322, 194, 360, 154 }, { 1311, 168, 387, 166 } }, // vuMeter
} };
} // namespace panelLayout
