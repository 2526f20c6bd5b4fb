// The lit lamps. The vintage threshold lamp is an opaque strip of twelve
// brightnesses over the panel; the others are lit glass over the printed lamp.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
// Brightness is index / (thresholdFrames - 1), so frame 0 is 0.0, frame 1 about 0.09 and frame 11
// exactly 1.0.
constexpr int thresholdFrames = 12;

// Draws one lamp at full brightness on a cleared ARGB image, so whatever drawLamp leaves untouched
// stays transparent. Only the size of the bounds matters here, as the lamp is centred in the
// image.
juce::Image litLamp (const LampSpec& lamp, LampStyle style, LampParts parts)
{
    juce::Image image (juce::Image::ARGB, lamp.bounds.getWidth(), lamp.bounds.getHeight(), true);
    juce::Graphics g (image);
    drawLamp (g, style, image.getBounds().toFloat().getCentre(), lamp.radius, 1.0f, parts);
    return image;
}

juce::Image thresholdStrip (const LampSpec& lamp, const PanelArt& panel)
{
    const auto frame = lamp.bounds.withZeroOrigin();
    // The crop comes from the panel picture without this lamp, so the dim frames do not show a
    // printed lamp beneath the drawn one.
    const auto backdrop = cropOf (panel.withoutThresholdLamp, lamp.bounds);
    auto strip = makeSheet (frame, 1, thresholdFrames, false);

    forEachCell (strip, frame, 1, thresholdFrames, [&] (juce::Graphics& g, int index)
    {
        // The backdrop goes down first, as the lamp is painted over it.
        drawLayer (g, backdrop);
        drawLamp (g, LampStyle::vintageJewel, frame.toFloat().getCentre(), lamp.radius,
                  (float) index / (float) (thresholdFrames - 1));
    });

    // This name repeats the one in renderLamps; change both together.
    requireCellsInside ("lamp_attack_vintage_strip.png", strip, frame, 1, thresholdFrames, backdrop);
    return strip;
}
} // namespace

Pictures renderLamps (Finish finish, const PanelArt& panel)
{
    const auto& layout = layoutFor (finish);

    if (finish == Finish::vintage)
        return { { "lamp_attack_vintage_strip.png", thresholdStrip (layout.thresholdLamp, panel) },
                 { "lamp_overload_vintage.png", litLamp (layout.overloadLamp, LampStyle::vintageOverload, LampParts::glassOnly) } };

    return { { "lamp_attack_modern.png", litLamp (layout.thresholdLamp, LampStyle::modernThreshold, LampParts::ringAndGlass) },
             { "lamp_overload_modern.png", litLamp (layout.overloadLamp, LampStyle::modernOverload, LampParts::ringAndGlass) } };
}
} // namespace halvern::artwork
