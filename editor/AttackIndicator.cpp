/*
 * Draws the lamp from value and modeFlag as they stand at each paint: one frame of a vertical
 * strip in vintage mode, a single picture in modern mode.
 */
#include "AttackIndicator.h"
#include "EmbeddedImage.h"

#include "BinaryData.h"

namespace
{
constexpr int vintageFrameHeight = 73;
// Counted from 0 at the top: the lit frame starts 6 * 73 = 438 pixels down, so the strip must be
// at least 511 pixels tall.
constexpr int vintageLitFrame = 6;
} // namespace

AttackIndicator::AttackIndicator()
    : modernLamp (loadEmbeddedImage (BinaryData::lamp_attack_modern_png, BinaryData::lamp_attack_modern_pngSize)),
      vintageStrip (loadEmbeddedImage (BinaryData::lamp_attack_vintage_strip_png,
                                       BinaryData::lamp_attack_vintage_strip_pngSize))
{
}

void AttackIndicator::paint (juce::Graphics& g)
{
    const bool lit = isLampLit (value);
    if (modeFlag)
    {
        // The vintage lamp is always drawn, dark or glowing.
        const int sourceY = lit ? vintageLitFrame * vintageFrameHeight : 0;
        g.drawImage (vintageStrip, 0, 0, getWidth(), getHeight(), 0, sourceY, vintageStrip.getWidth(),
                     vintageFrameHeight);
    }
    else if (lit)
    {
        // Stretched to the component's bounds; a dark modern lamp draws nothing, leaving whatever
        // lies behind it visible.
        g.drawImage (modernLamp, 0, 0, getWidth(), getHeight(), 0, 0, modernLamp.getWidth(), modernLamp.getHeight());
    }
}
