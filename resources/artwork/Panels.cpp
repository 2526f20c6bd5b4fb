// The two front panels: the plate, its print, the meter window, the lamps
// that are printed dark, the screws and the name.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
// Both inks are slightly transparent, so a little of the plate's grain shows through the print.
juce::Colour inkOf (Finish finish)
{
    return finish == Finish::vintage ? juce::Colour (0xee2b1d14) : juce::Colour (0xf01b1c1f);
}

// The plate's cut edge: lit along the top and left, in shade along the others.
void drawPlateEdges (juce::Graphics& g)
{
    // The light strips are drawn before the dark ones, so at the top right and bottom left
    // corners, where they cross, the shade wins. The thin outline goes over all four.
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) panelWidth, (float) panelHeight);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillRect (bounds.withHeight (2.0f));
    g.fillRect (bounds.withWidth (2.0f));
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRect (bounds.withTrimmedTop (bounds.getHeight() - 2.0f));
    g.fillRect (bounds.withTrimmedLeft (bounds.getWidth() - 2.0f));
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawRect (bounds, 1.0f);
}

void drawBorder (juce::Graphics& g)
{
    juce::Path border;
    border.addRoundedRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) panelWidth, (float) panelHeight).reduced (14.0f),
                                9.0f);
    drawEngravedOutline (g, border, 1.2f, juce::Colour (0x60301e10), juce::Colour (0x70ffffff));
}

void drawCornerScrews (juce::Graphics& g)
{
    constexpr float inset = 36.0f, radius = 11.0f;
    const juce::Point<float> corners[] { { inset, inset }, { panelWidth - inset, inset },
                                         { inset, panelHeight - inset }, { panelWidth - inset, panelHeight - inset } };
    // Each slot has its own angle, in radians, so the four screws don't look stamped from one
    // picture.
    const float slots[] { 0.35f, 1.2f, 2.1f, 0.8f };

    for (int i = 0; i < 4; ++i)
        drawScrew (g, corners[i], radius, slots[i], materials::chrome());
}

// Positions come from the layout's own centres, which also place the moving controls. Moving a
// control there takes its scale, legends and caption with it.
void drawControlPrint (juce::Graphics& g, const PanelLayout& layout, juce::Colour ink)
{
    for (const auto& knob : layout.knobs)
    {
        drawTickScale (g, knob.centre(), knob.scale, ink, knob.scale.labelHeight >= 18.0f);
        drawCaption (g, knob.caption, knob.centre().translated (0.0f, knob.captionOffset), knob.captionHeight, ink);
    }

    for (const auto& control : layout.switches)
    {
        drawSwitchLegends (g, control.centre(), control, ink);
        drawCaption (g, control.caption, control.centre().translated (0.0f, control.captionOffset), control.captionHeight,
                     ink);
    }

    // Only the captions are printed here; renderPanel draws the lamps themselves, since they don't
    // all go on the same image.
    for (const auto* lamp : { &layout.thresholdLamp, &layout.overloadLamp })
        drawCaption (g, lamp->caption, lamp->centre().translated (0.0f, lamp->captionOffset), lamp->captionHeight, ink);
}

// A bezel round the meter's window, standing a little proud of the plate,
// with the dark recess the meter face sits in.
void drawMeterWindow (juce::Graphics& g, juce::Rectangle<int> window, Finish finish)
{
    // Painted from back to front: shadow, bezel, lit rim, recess. The bezel is filled whole and
    // the recess is then painted over its middle, so changing the order would hide the opening.
    const auto opening = window.toFloat();
    const auto vintage = finish == Finish::vintage;
    const auto bezel = opening.expanded (15.0f);
    const auto bezelCorner = vintage ? 16.0f : 6.0f, openingCorner = vintage ? 12.0f : 3.0f;

    juce::Path outline;
    outline.addRoundedRectangle (bezel, bezelCorner);
    RaisedShadow (outline, 5.0f).draw (g);

    const auto dark = vintage ? juce::Colour (0xff1c1713) : juce::Colour (0xff16171a);
    // Bright at the top left and dark at the bottom right, to agree with lightDirection().
    g.setGradientFill ({ dark.brighter (0.9f), bezel.getTopLeft(), dark.darker (0.4f), bezel.getBottomRight(), false });
    g.fillPath (outline);
    // The white fades out by the bezel's centre, so only the upper left part of the rim catches
    // light although the whole outline is stroked.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.45f), bezel.getTopLeft(), juce::Colours::white.withAlpha (0.0f),
                         bezel.getCentre(), false });
    g.strokePath (outline, juce::PathStrokeType (1.5f));

    juce::Path recess;
    recess.addRoundedRectangle (opening, openingCorner);
    g.setColour (juce::Colour (0xff080706));
    g.fillPath (recess);
    // The recess's lower and right walls face the light.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.0f), opening.getCentre(), juce::Colours::white.withAlpha (0.3f),
                         opening.getBottomRight(), false });
    g.strokePath (recess, juce::PathStrokeType (2.0f));

    // The bezel is 15 wide, so 7.5 from its outer side puts each screw in the middle of the strip,
    // with 3.5 to spare on either side of its radius of 4. Adding x to the slot angle turns the
    // two screws differently.
    for (const auto x : { bezel.getX() + 7.5f, bezel.getRight() - 7.5f })
        drawScrew (g, { x, opening.getCentreY() }, 4.0f, 0.6f + x * 0.001f, materials::chrome());
}

void drawVintageNameplate (juce::Graphics& g, juce::Point<float> centre)
{
    const auto plate = juce::Rectangle<float> (390.0f, 106.0f).withCentre (centre);
    const juce::Colour brown (0xff3b2a1d), cream (0xffeadfc4);
    g.setGradientFill ({ brown.brighter (0.25f), plate.getTopLeft(), brown.darker (0.2f), plate.getBottomRight(), false });
    g.fillRoundedRectangle (plate, 7.0f);
    g.setColour (cream.withAlpha (0.85f));
    g.drawRoundedRectangle (plate.reduced (6.0f), 4.0f, 1.3f);
    drawText (g, "Halvern 470", Fonts::medium (50.0f).withExtraKerningFactor (0.02f), centre.translated (0.0f, -15.0f), cream);
    drawText (g, "LEVELWRIGHT", Fonts::light (23.0f).withExtraKerningFactor (0.42f), centre.translated (0.0f, 29.0f), cream);
}

// Printed straight on the metal with no plate behind it, so it uses the panel's ink where the
// vintage one has its own cream.
void drawModernNameplate (juce::Graphics& g, juce::Point<float> centre, juce::Colour ink)
{
    drawText (g, "Halvern 470", Fonts::medium (46.0f).withExtraKerningFactor (0.02f), centre.translated (0.0f, -16.0f), ink);
    g.setColour (ink.withMultipliedAlpha (0.8f));
    g.fillRect (juce::Rectangle<float> (250.0f, 1.4f).withCentre (centre.translated (0.0f, 14.0f)));
    drawText (g, "LEVELWRIGHT", Fonts::light (22.0f).withExtraKerningFactor (0.45f), centre.translated (0.0f, 36.0f), ink);
}

// The maker's mark at the left end: a ringed monogram over the name.
void drawMakerMark (juce::Graphics& g, juce::Colour ink)
{
    // A fixed place that does not come from the layout, so a control moved to the left end of the
    // panel could run into the mark.
    const juce::Point<float> centre { 128.0f, 262.0f };
    g.setColour (ink);
    g.drawEllipse (juce::Rectangle<float> (62.0f, 62.0f).withCentre (centre), 2.2f);
    drawText (g, "QV", Fonts::medium (30.0f), centre, ink);
    drawText (g, "QUORVATONE", Fonts::medium (15.0f).withExtraKerningFactor (0.3f), centre.translated (0.0f, 58.0f), ink);
}

LampStyle overloadStyle (Finish finish)
{
    return finish == Finish::vintage ? LampStyle::vintageOverload : LampStyle::modernOverload;
}

LampStyle thresholdStyle (Finish finish)
{
    return finish == Finish::vintage ? LampStyle::vintageJewel : LampStyle::modernThreshold;
}
} // namespace

// Makes two images of one panel: the bare plate, and the picture that is written to disk. They
// differ only in the vintage finish, where the threshold lamp is on the picture alone.
PanelArt renderPanel (Finish finish)
{
    const auto& layout = layoutFor (finish);
    const auto vintage = finish == Finish::vintage;
    const auto ink = inkOf (finish);
    // The fixed seed makes the surface come out the same on every run, so strips drawn over this
    // plate match a panel picture from an earlier run too, as long as the materials are unchanged.
    auto plate = vintage ? makeAgedEnamel (panelWidth, panelHeight, 470U) : makeBrushedAluminium (panelWidth, panelHeight, 470U);

    {
        // The block ends the Graphics object, and with it all drawing on the plate, before the
        // plate is copied below.
        juce::Graphics g (plate);
        drawPlateEdges (g);

        if (vintage)
            drawBorder (g);

        drawCornerScrews (g);
        drawControlPrint (g, layout, ink);
        drawMeterWindow (g, layout.vuMeter, finish);

        // Follows the meter sideways but keeps a fixed height, so moving the meter down in the
        // layout could make the two overlap.
        const juce::Point<float> nameplate { layout.vuMeter.toFloat().getCentreX(), 458.0f };
        if (vintage)
            drawVintageNameplate (g, nameplate);
        else
            drawModernNameplate (g, nameplate.translated (0.0f, -12.0f), ink);

        drawMakerMark (g, ink);
        // The lamp is drawn unlit, at level 0, as part of the plate.
        drawLamp (g, overloadStyle (finish), layout.overloadLamp.centre(), layout.overloadLamp.radius, 0.0f);

        // The modern threshold lamp goes on the plate and so appears in both images. The vintage
        // one is held back until the copy exists.
        if (! vintage)
            drawLamp (g, thresholdStyle (finish), layout.thresholdLamp.centre(), layout.thresholdLamp.radius, 0.0f);
    }

    // Copying a juce::Image only shares its pixels. Without createCopy() the lamp drawn below
    // would also appear on the bare plate.
    PanelArt art { plate, plate.createCopy() };

    if (vintage)
    {
        juce::Graphics g (art.picture);
        drawLamp (g, thresholdStyle (finish), layout.thresholdLamp.centre(), layout.thresholdLamp.radius, 0.0f);
    }

    return art;
}

// Only the finished pictures are written; the bare plates serve the other drawing jobs in memory.
Pictures panelPictures (const PanelArt& vintage, const PanelArt& modern)
{
    return { { "panel_vintage.png", vintage.picture }, { "panel_modern.png", modern.picture } };
}
} // namespace halvern::artwork
