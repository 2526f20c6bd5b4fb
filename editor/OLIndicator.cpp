/*
 * Paints the overload lamp over the panel from the level and finish that the panel stores in it.
 */
#include "OLIndicator.h"
#include "AttackIndicator.h"
#include "EmbeddedImage.h"

#include "BinaryData.h"

OLIndicator::OLIndicator()
    : vintageLamp (loadEmbeddedImage (BinaryData::lamp_overload_vintage_png, BinaryData::lamp_overload_vintage_pngSize)),
      modernLamp (loadEmbeddedImage (BinaryData::lamp_overload_modern_png, BinaryData::lamp_overload_modern_pngSize))
{
}

void OLIndicator::paint (juce::Graphics& g)
{
    // An unlit lamp draws nothing, leaving the background visible.
    if (! isLampLit (value))
        return;
    const auto& lamp = modeFlag ? vintageLamp : modernLamp;
    // Scales the whole picture to the component's bounds.
    g.drawImage (lamp, 0, 0, getWidth(), getHeight(), 0, 0, lamp.getWidth(), lamp.getHeight());
}
