// The header's pictures: the maker's word mark, the update badge and the two
// faces of the mode button, all in light cream line art on transparency.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
const juce::Colour cream (0xfffaf3e3), red (0xffc8322a);

juce::Image wordMark()
{
    juce::Image image (juce::Image::ARGB, 323, 75, true);
    juce::Graphics g (image);
    drawText (g, "QUORVATONE", Fonts::medium (40.0f), { 161.5f, 35.0f }, cream);
    g.setColour (red);
    g.fillRoundedRectangle ({ 20.0f, 60.0f, 283.0f, 4.0f }, 2.0f);
    return image;
}

juce::Image updateBadge()
{
    juce::Image image (juce::Image::ARGB, 96, 75, true);
    juce::Graphics g (image);
    const juce::PathStrokeType line (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path tray, arrow;
    tray.startNewSubPath (18.0f, 44.0f);
    tray.lineTo (18.0f, 62.0f);
    tray.lineTo (70.0f, 62.0f);
    tray.lineTo (70.0f, 44.0f);
    arrow.startNewSubPath (44.0f, 12.0f);
    arrow.lineTo (44.0f, 50.0f);
    arrow.startNewSubPath (31.0f, 38.0f);
    arrow.lineTo (44.0f, 51.0f);
    arrow.lineTo (57.0f, 38.0f);
    g.setColour (cream);
    g.strokePath (tray, line);
    g.strokePath (arrow, line);
    g.setColour (red);
    g.fillEllipse ({ 70.0f, 6.0f, 18.0f, 18.0f });
    return image;
}

juce::Image buttonFace (float brightness)
{
    juce::Image image (juce::Image::ARGB, 366, 75, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff222222).withMultipliedBrightness (brightness));
    g.fillRoundedRectangle (image.getBounds().toFloat().reduced (2.0f), 10.0f);
    return image;
}
} // namespace

Pictures renderHeaderArt()
{
    return { { "logo.png", wordMark() },
             { "update_badge.png", updateBadge() },
             { "button_pressed.png", buttonFace (0.7f) },
             { "button_released.png", buttonFace (1.3f) } };
}
} // namespace halvern::artwork
