// The preset bar's pictures: its rounded dark background, the two chevrons
// that step presets, and the heart that marks a favourite, filled and outlined.
#include "Artwork.h"

namespace halvern::artwork
{
namespace
{
const juce::Colour ink (0xffbcbcbc);
const juce::PathStrokeType chevronLine (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

juce::Image panelBackground()
{
    juce::Image image (juce::Image::ARGB, 750, 74, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour::fromRGB (28, 28, 28));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 14.0f);
    return image;
}

// Both chevrons sit against the inner edge of their half, so that stacked they
// close up in the middle of the arrow column; `pointsUp` picks the half.
juce::Image chevron (bool pointsUp)
{
    juce::Image image (juce::Image::ARGB, 118, 90, true);
    juce::Graphics g (image);
    const float tip = pointsUp ? 52.0f : 37.0f, ends = pointsUp ? 82.0f : 7.0f;
    juce::Path line;
    line.startNewSubPath (8.0f, ends);
    line.lineTo (41.5f, tip);
    line.lineTo (75.0f, ends);
    g.setColour (ink);
    g.strokePath (line, chevronLine);
    return image;
}

juce::Path heartShape()
{
    juce::Path heart;
    heart.startNewSubPath (30.0f, 51.0f);
    heart.cubicTo (14.0f, 40.0f, 3.0f, 30.0f, 3.0f, 18.0f);
    heart.cubicTo (3.0f, 9.0f, 10.0f, 3.0f, 17.5f, 3.0f);
    heart.cubicTo (23.0f, 3.0f, 27.5f, 6.5f, 30.0f, 11.0f);
    heart.cubicTo (32.5f, 6.5f, 37.0f, 3.0f, 42.5f, 3.0f);
    heart.cubicTo (50.0f, 3.0f, 57.0f, 9.0f, 57.0f, 18.0f);
    heart.cubicTo (57.0f, 30.0f, 46.0f, 40.0f, 30.0f, 51.0f);
    heart.closeSubPath();
    return heart;
}

juce::Image heart (bool filled)
{
    juce::Image image (juce::Image::ARGB, 60, 56, true);
    juce::Graphics g (image);
    g.setColour (ink);

    if (filled)
        g.fillPath (heartShape());
    else
        g.strokePath (heartShape(), juce::PathStrokeType (3.5f, juce::PathStrokeType::curved));

    return image;
}
} // namespace

Pictures renderPresetPanelArt()
{
    return { { "preset_panel.png", panelBackground() },
             { "arrow_up.png", chevron (true) },
             { "arrow_down.png", chevron (false) },
             { "heart_filled.png", heart (true) },
             { "heart_outline.png", heart (false) } };
}
} // namespace halvern::artwork
