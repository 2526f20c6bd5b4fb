// The dialogs' pictures: the product's word mark at the top of every dialog,
// the close icon, and the about picture, the vintage front panel with its
// controls at rest, mounted in a rack frame.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
void drawProductMark (juce::Graphics& g)
{
    drawText (g, "HALVERN 470", Fonts::medium (38.0f).withExtraKerningFactor (0.08f), { 161.5f, 26.0f }, lineArtCream);
    drawText (g, "LEVELWRIGHT", Fonts::light (17.0f).withExtraKerningFactor (0.5f), { 161.5f, 59.0f }, lineArtCream);
    g.setColour (lineArtRed);
    g.fillRoundedRectangle ({ 40.0f, 46.0f, 243.0f, 2.5f }, 1.25f);
}

// A cross in a ring, 38 pixels square.
void drawCloseIcon (juce::Graphics& g)
{
    juce::Path cross;
    cross.startNewSubPath (11.0f, 11.0f);
    cross.lineTo (27.0f, 27.0f);
    cross.startNewSubPath (27.0f, 11.0f);
    cross.lineTo (11.0f, 27.0f);
    g.setColour (lineArtCream);
    g.drawEllipse ({ 2.0f, 2.0f, 34.0f, 34.0f }, 2.5f);
    g.strokePath (cross, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

constexpr int rackWidth = 3249, rackHeight = 712;
constexpr int earWidth = (rackWidth - panelWidth) / 2, frameHeight = (rackHeight - panelHeight) / 2;

// Black anodised aluminium with a slot for a rack screw in each ear's corners.
void drawRackFrame (juce::Graphics& g)
{
    const auto outline = juce::Rectangle<float> ((float) rackWidth, (float) rackHeight).reduced (1.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path plate;
        plate.addRoundedRectangle (outline, 14.0f);
        g.reduceClipRegion (plate);
        drawLayer (g, makeBrushedAluminium (rackWidth, rackHeight, 407U));
        g.setColour (juce::Colour (0xe0101012));
        g.fillAll();
    }

    for (const float x : { earWidth * 0.5f, (float) rackWidth - earWidth * 0.5f })
        for (const float y : { 90.0f, (float) rackHeight - 90.0f })
        {
            const auto slot = juce::Rectangle<float> (60.0f, 34.0f).withCentre ({ x, y });
            g.setColour (juce::Colour (0xff050505));
            g.fillRoundedRectangle (slot, 17.0f);
            drawScrew (g, { x, y }, 14.0f, 0.7f, materials::chrome());
        }
}

// Each knob and switch of the finish drawn where the panel has it, at rest.
void drawControls (juce::Graphics& g, Finish finish)
{
    const auto& layout = layoutFor (finish);
    for (const auto& knob : layout.knobs)
    {
        juce::Graphics::ScopedSaveState state (g);
        const auto frame = knob.bounds.withZeroOrigin();
        g.setOrigin (knob.bounds.getPosition());
        makeKnobBody (knob.kind, frame.toFloat().getCentre(), knob.radius, frame)->draw (g, sweepAngle (0.5f));
    }
    for (const auto& control : layout.switches)
    {
        juce::Graphics::ScopedSaveState state (g);
        const auto frame = control.bounds.withZeroOrigin();
        g.setOrigin (control.bounds.getPosition());
        makeSwitchBody (finish, frame.toFloat().getCentre(), control.radius, frame)->draw (g, switchAngle (1));
    }
}
} // namespace

Pictures renderDialogArt()
{
    return { { "dialog_logo.png", drawOnTransparency (323, 75, drawProductMark) },
             { "close.png", drawOnTransparency (38, 38, drawCloseIcon) } };
}

Pictures renderAboutPicture (const PanelArt& vintage)
{
    return { { "about.png", drawOnTransparency (rackWidth, rackHeight, [&vintage] (juce::Graphics& g) {
                   drawRackFrame (g);
                   g.setOrigin ({ earWidth, frameHeight });
                   drawLayer (g, vintage.picture);
                   drawControls (g, Finish::vintage);
               }) } };
}
} // namespace halvern::artwork
