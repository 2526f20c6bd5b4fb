// The maker's emblem for the editor's footer: a cream monogram ring crossed by
// a red stroke, on transparency.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
Pictures renderEmblem()
{
    juce::Image image (juce::Image::ARGB, 84, 75, true);
    juce::Graphics g (image);
    const juce::Colour cream (0xfffaf3e3), red (0xffc8322a);
    const auto centre = image.getBounds().toFloat().getCentre();
    const float radius = 33.0f;

    g.setColour (cream);
    g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), 3.0f);
    drawText (g, "QV", Fonts::medium (30.0f), centre, cream);

    juce::Path stroke;
    stroke.addCentredArc (centre.x, centre.y, radius + 1.5f, radius + 1.5f, 0.0f, juce::MathConstants<float>::pi * 0.62f,
                          juce::MathConstants<float>::pi * 0.9f, true);
    g.setColour (red);
    g.strokePath (stroke, juce::PathStrokeType (4.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return { { "emblem.png", image } };
}
} // namespace halvern::artwork
