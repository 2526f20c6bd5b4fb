// The header's pictures and those of the menu its logo opens: the maker's word
// mark, the update badge, the two faces of the mode button and the menu's row
// icons, all in light cream on transparency.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
void drawWordMark (juce::Graphics& g)
{
    drawText (g, "QUORVATONE", Fonts::medium (40.0f), { 161.5f, 35.0f }, lineArtCream);
    g.setColour (lineArtRed);
    g.fillRoundedRectangle ({ 20.0f, 60.0f, 283.0f, 4.0f }, 2.0f);
}

const juce::PathStrokeType lineStroke (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

// A tray with an arrow into it, centred on centreX; the badge adds a red dot
// at its top right, which the menu's plain icon goes without.
void drawDownloadSymbol (juce::Graphics& g, float centreX, bool withDot)
{
    juce::Path tray, arrow;
    tray.startNewSubPath (centreX - 26.0f, 44.0f);
    tray.lineTo (centreX - 26.0f, 62.0f);
    tray.lineTo (centreX + 26.0f, 62.0f);
    tray.lineTo (centreX + 26.0f, 44.0f);
    arrow.startNewSubPath (centreX, 12.0f);
    arrow.lineTo (centreX, 50.0f);
    arrow.startNewSubPath (centreX - 13.0f, 38.0f);
    arrow.lineTo (centreX, 51.0f);
    arrow.lineTo (centreX + 13.0f, 38.0f);
    g.setColour (lineArtCream);
    g.strokePath (tray, lineStroke);
    g.strokePath (arrow, lineStroke);
    if (withDot)
    {
        g.setColour (lineArtRed);
        g.fillEllipse ({ centreX + 26.0f, 6.0f, 18.0f, 18.0f });
    }
}

// A notebook page: a ruled sheet held by three rings on its left edge.
void drawManualIcon (juce::Graphics& g)
{
    g.setColour (lineArtCream);
    g.drawRoundedRectangle ({ 12.0f, 6.0f, 46.0f, 63.0f }, 5.0f, 4.0f);
    for (const float y : { 24.0f, 35.0f, 46.0f })
        g.drawLine (22.0f, y, 48.0f, y, 4.0f);
    for (const float y : { 17.0f, 37.5f, 58.0f })
        g.drawEllipse ({ 5.0f, y - 4.0f, 14.0f, 8.0f }, 3.0f);
}

// A cream disc with a dark letter i cut into it, 75 pixels square.
void drawAboutIcon (juce::Graphics& g)
{
    g.setColour (lineArtCream);
    g.fillEllipse ({ 3.0f, 3.0f, 69.0f, 69.0f });
    g.setColour (juce::Colour (0xff222222));
    g.fillEllipse ({ 33.0f, 15.0f, 9.0f, 9.0f });
    g.fillRoundedRectangle ({ 33.5f, 30.0f, 8.0f, 30.0f }, 3.0f);
}

juce::Image downloadSymbol (int width, float centreX, bool withDot)
{
    return drawOnTransparency (width, 75, [=] (juce::Graphics& g) { drawDownloadSymbol (g, centreX, withDot); });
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
    return { { "logo.png", drawOnTransparency (323, 75, drawWordMark) },
             { "update_badge.png", downloadSymbol (96, 44.0f, true) },
             { "button_pressed.png", buttonFace (0.7f) },
             { "button_released.png", buttonFace (1.3f) },
             { "menu_update.png", downloadSymbol (90, 45.0f, false) },
             { "menu_manual.png", drawOnTransparency (66, 75, drawManualIcon) },
             { "menu_about.png", drawOnTransparency (75, 75, drawAboutIcon) } };
}
} // namespace halvern::artwork
