// Rotary strips: 100 frames from minimum to maximum in a 10 x 10 grid, each
// frame the knob over the panel it sits on (or over transparency).
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
constexpr int stripColumns = 10;
constexpr int stripFrames = 100;

juce::String knobFileName (const char* prefix, const KnobSpec& spec, Finish finish)
{
    return juce::String (prefix) + "_" + spec.name + "_" + finishName (finish) + ".png";
}

// Keeps the knob and the print round it, fading out towards the frame's edges.
juce::Image makeKnobMask (juce::Rectangle<int> frame)
{
    const auto side = (float) juce::jmin (frame.getWidth(), frame.getHeight());
    return makeSoftMask (frame.getWidth(), frame.getHeight(), 2.0f, 0.3f * side, 0.1f * side);
}
} // namespace

Pictures renderKnob (Finish finish, const KnobSpec& spec, const PanelArt& panel)
{
    const auto frame = spec.bounds.withZeroOrigin();
    const auto body = makeKnobBody (spec.kind, frame.toFloat().getCentre(), spec.radius, frame);
    const auto backdrop = spec.transparent ? juce::Image() : cropOf (panel.picture, spec.bounds);
    auto strip = makeSheet (frame, stripColumns, stripFrames / stripColumns, spec.transparent);

    forEachCell (strip, frame, stripColumns, stripFrames, [&] (juce::Graphics& g, int index)
    {
        if (backdrop.isValid())
            drawLayer (g, backdrop);

        body->draw (g, sweepAngle ((float) index / (float) (stripFrames - 1)));
    });

    const auto fileName = knobFileName ("knob", spec, finish);
    requireCellsInside (fileName, strip, frame, stripColumns, stripFrames, backdrop);
    Pictures pictures { { fileName, strip } };

    if (spec.hasMask)
        pictures.push_back ({ knobFileName ("mask", spec, finish), makeKnobMask (frame) });

    return pictures;
}
} // namespace halvern::artwork
