// The VU meter: a backlit face drawn once, then 210 needle positions laid out
// 15 to a row.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
// Must be a multiple of sheetColumns, because the row count comes from a whole-number division:
// 210 / 15 = 14 rows. The code that picks a cell from the finished sheet has to use the same
// counts.
constexpr int needlePositions = 210;
constexpr int sheetColumns = 15;
constexpr float lowestLevel = 0.1f;       // -20 dB
// Reaches beyond the printed scale: the last position is at 0.1 + 1.42 = 1.52, past topOfScale, so
// the needle can swing over the +3 mark.
constexpr float levelSpan = 1.42f;
constexpr float topOfScale = 1.4125f;     // +3 dB
constexpr float scaleHalfAngle = 47.0f;   // degrees either side of upright

// Position 0 gives 0.1 and position 209 gives 1.52, in even steps of about 0.0068. Dividing by one
// less than the count is what makes the last position land on the end.
float levelOfPosition (int position)
{
    return lowestLevel + levelSpan * (float) position / (float) (needlePositions - 1);
}

// Level 1 is 0 dB; -20 dB gives 0.1 and +3 dB gives 1.4125, the two ends of the scale.
float levelOfDecibels (float decibels)
{
    return std::pow (10.0f, decibels / 20.0f);
}

// The needle turns evenly with the level, so the scale is nearly linear in voltage.
struct MeterGeometry
{
    // Sizes come from the visible window, not the cell. The pivot is centred across the window and
    // placed so that the top of the arc lies a quarter of the way down.
    explicit MeterGeometry (juce::Rectangle<int> visible)
        : width ((float) visible.getWidth()),
          height ((float) visible.getHeight()),
          radius (0.53f * width),
          pivot (0.5f * width, radius + 0.25f * height)
    {
    }

    // Linear in level: 0.1 gives -47 degrees, 1.0 about 17.5 and 1.4125 gives 47. Nothing is
    // clamped, so the last needle position, 1.52, comes out at about 54.7 degrees.
    float angleOf (float level) const
    {
        const auto proportion = (level - lowestLevel) / (topOfScale - lowestLevel);
        return juce::degreesToRadians (-scaleHalfAngle + 2.0f * scaleHalfAngle * proportion);
    }

    juce::Point<float> at (float level, float distance) const { return polar (pivot, distance, angleOf (level)); }

    // The declaration order matters: members are initialised in this order, radius is worked out
    // from width, and pivot from all three.
    float width, height, radius;
    juce::Point<float> pivot;
};

struct FaceLook
{
    Rgb centre, edge;
    juce::Colour ink, red;
};

FaceLook lookOf (Finish finish)
{
    if (finish == Finish::vintage)
        return { { 1.0f, 0.94f, 0.70f }, { 0.93f, 0.80f, 0.52f }, juce::Colour (0xff15110c), juce::Colour (0xffb3170f) };

    return { { 0.975f, 0.985f, 0.985f }, { 0.80f, 0.83f, 0.86f }, juce::Colour (0xff111214), juce::Colour (0xffc0161b) };
}

// Light from lamps behind the lower middle of the face.
void paintBacklight (juce::Image& face, const FaceLook& look)
{
    const auto w = (float) face.getWidth(), h = (float) face.getHeight();
    paintPixels (face, face.getBounds(), [&] (float x, float y)
    {
        // Distance in an ellipse centred at 80 percent of the height. At 1 the edge colour is
        // reached, which happens just before the top corners, where the distance is about 1.09.
        const auto dx = (x - 0.5f * w) / (0.62f * w), dy = (y - 0.8f * h) / (1.1f * h);
        const auto falloff = smoothStep (0.0f, 1.0f, std::sqrt (dx * dx + dy * dy));
        return Fragment { mix (look.centre, look.edge, falloff), 1.0f };
    });
}

void drawArcBand (juce::Graphics& g, const MeterGeometry& meter, float from, float to, float distance, float thickness,
                  juce::Colour colour)
{
    juce::Path arc;
    // addCentredArc measures angles clockwise from straight up, as angleOf does, so the band needs
    // no conversion to line up with the ticks and the needle.
    arc.addCentredArc (meter.pivot.x, meter.pivot.y, distance, distance, 0.0f, meter.angleOf (from), meter.angleOf (to), true);
    g.setColour (colour);
    // Butt ends stop the stroke exactly at its angles, so the black and red bands meet at 0 dB
    // without overlapping.
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void drawTick (juce::Graphics& g, const MeterGeometry& meter, float level, float from, float to, float thickness,
               juce::Colour colour)
{
    juce::Path tick;
    tick.startNewSubPath (meter.at (level, from));
    tick.lineTo (meter.at (level, to));
    g.setColour (colour);
    g.strokePath (tick, juce::PathStrokeType (thickness));
}

void drawDecibelScale (juce::Graphics& g, const MeterGeometry& meter, const FaceLook& look)
{
    const auto r = meter.radius;
    drawArcBand (g, meter, lowestLevel, 1.0f, r, 1.6f, look.ink);
    // Moved out by 3 because a stroke is centred on its path: 7 wide, it covers r - 0.5 to r +
    // 6.5, and its inner side stays close to the thin black arc.
    drawArcBand (g, meter, 1.0f, topOfScale, r + 3.0f, 7.0f, look.red);

    const int numbered[] { -20, -10, -7, -5, -3, -2, -1, 0, 1, 2, 3 };
    const float between[] { -15.0f, -6.0f, -4.0f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f };
    const auto labelFont = Fonts::medium (meter.height * 0.105f);

    for (const auto decibels : numbered)
    {
        const auto level = levelOfDecibels ((float) decibels);
        // 0 dB itself is still printed in black; red starts above it.
        const auto colour = decibels > 0 ? look.red : look.ink;
        drawTick (g, meter, level, r - 1.0f, r + 12.0f, 1.8f, colour);
        // The sign is added as separate UTF-8 text, wrapped in CharPointer_UTF8 because a plain
        // char string given to juce::String should be ASCII. The number is negated first so that
        // it doesn't bring a second sign.
        const auto label = decibels > 0 ? "+" + juce::String (decibels)
                                        : (decibels < 0 ? juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + juce::String (-decibels)
                                                        : juce::String ("0"));
        drawText (g, label, labelFont, meter.at (level, r + 23.0f), colour);
    }

    for (const auto decibels : between)
        drawTick (g, meter, levelOfDecibels (decibels), r - 1.0f, r + 7.0f, 1.2f, decibels > 0.0f ? look.red : look.ink);
}

// The percentage scale under the arc, as on a broadcast VU meter.
void drawPercentScale (juce::Graphics& g, const MeterGeometry& meter, const FaceLook& look)
{
    const auto r = meter.radius;
    const auto font = Fonts::light (meter.height * 0.075f);

    // 10 percent is level 0.1, the left end of the arc, and 100 percent is level 1.0, right under
    // the 0 dB mark.
    for (int percent = 10; percent <= 100; percent += 10)
    {
        const auto level = (float) percent / 100.0f;
        // Every second tick is longer and carries a number: 20, 40, 60, 80 and 100.
        const auto labelled = percent % 20 == 0;
        drawTick (g, meter, level, r - (labelled ? 6.0f : 4.0f), r - 1.0f, 1.0f, look.ink);

        if (labelled)
            drawText (g, juce::String (percent), font, meter.at (level, r - 14.0f), look.ink.withAlpha (0.85f));
    }
}

// The bezel's lip shades the top and left of the face behind it.
void drawWindowShade (juce::Graphics& g, juce::Rectangle<float> face)
{
    // Each gradient fades to nothing exactly where its strip ends, so the strips show no hard
    // inner edge. A strip's size and its gradient's length must be changed together.
    const auto black = juce::Colours::black;
    g.setGradientFill ({ black.withAlpha (0.38f), face.getTopLeft(), black.withAlpha (0.0f), face.getTopLeft().translated (0.0f, 12.0f), false });
    g.fillRect (face.withHeight (12.0f));
    g.setGradientFill ({ black.withAlpha (0.28f), face.getTopLeft(), black.withAlpha (0.0f), face.getTopLeft().translated (9.0f, 0.0f), false });
    g.fillRect (face.withWidth (9.0f));
    g.setGradientFill ({ black.withAlpha (0.12f), face.getBottomRight(), black.withAlpha (0.0f), face.getBottomRight().translated (-5.0f, 0.0f), false });
    g.fillRect (face.withTrimmedLeft (face.getWidth() - 5.0f));
}

juce::Image makeFace (Finish finish, juce::Rectangle<int> cell, const MeterGeometry& meter)
{
    const auto look = lookOf (finish);
    // The image has the cell's size, and the backlight fills all of it. The print and the shade
    // are laid out by the visible window, which in the vintage finish is a pixel smaller each way.
    juce::Image face (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true);
    paintBacklight (face, look);

    juce::Graphics g (face);
    drawDecibelScale (g, meter, look);
    drawPercentScale (g, meter, look);
    drawText (g, "VU", Fonts::medium (meter.height * 0.2f), { 0.5f * meter.width, 0.7f * meter.height }, look.ink);
    drawWindowShade (g, { 0.0f, 0.0f, meter.width, meter.height });
    return face;
}

// A faint sheen on the glass, over the needle.
juce::Image makeGlass (juce::Rectangle<int> cell)
{
    juce::Image glass (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true);
    juce::Graphics g (glass);
    const auto w = (float) cell.getWidth(), h = (float) cell.getHeight();
    juce::Path band;
    band.startNewSubPath (0.0f, 0.0f);
    band.lineTo (0.42f * w, 0.0f);
    band.lineTo (0.18f * w, h);
    band.lineTo (0.0f, h);
    band.closeSubPath();
    // The sheen is strongest in the top left corner and fades along the band, so its slanted right
    // side is faint lower down.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.12f), { 0.0f, 0.0f }, juce::Colours::white.withAlpha (0.0f),
                         { 0.3f * w, 0.6f * h }, false });
    g.fillPath (band);
    return glass;
}

juce::Path needleOutline (const MeterGeometry& meter, float level)
{
    // The tip passes the arc by 7 and ends within the long ticks, which reach r + 12, well clear
    // of the labels centred at r + 23.
    const auto length = meter.radius + 7.0f;
    juce::Path needle;
    needle.startNewSubPath (-1.5f, 0.0f);
    needle.lineTo (1.5f, 0.0f);
    needle.lineTo (0.45f, -length);
    needle.lineTo (-0.45f, -length);
    needle.closeSubPath();
    // The outline is drawn upright with its foot at the origin, so it has to be rotated first and
    // then moved. The other way round, it would swing about the image's corner.
    needle.applyTransform (juce::AffineTransform::rotation (meter.angleOf (level)).translated (meter.pivot));
    return needle;
}

// The needle and its soft shadow on the face a few millimetres behind it.
void drawNeedle (juce::Graphics& g, const MeterGeometry& meter, float level, juce::Colour ink)
{
    const auto needle = needleOutline (meter, level);
    // The shadow falls 2.4 to the right and 3.2 down, the same way at every angle of the needle.
    const auto offset = shadowDirection() * 4.0f;
    const auto shadowAt = juce::AffineTransform::translation (offset.x, offset.y);
    g.setColour (juce::Colours::black.withAlpha (0.05f));
    // A wide faint stroke, a narrower one and the filled shape lie on top of each other, so the
    // shadow is darkest in the middle and soft at its rim without a blur.
    g.strokePath (needle, juce::PathStrokeType (3.5f), shadowAt);
    g.setColour (juce::Colours::black.withAlpha (0.08f));
    g.strokePath (needle, juce::PathStrokeType (1.5f), shadowAt);
    g.fillPath (needle, shadowAt);
    g.setColour (ink);
    g.fillPath (needle);
}

juce::Image renderSheet (Finish finish, juce::Rectangle<int> cell, juce::Rectangle<int> visible)
{
    const MeterGeometry meter (visible);
    // The face and the glass are the same in every cell, so they are drawn once and copied; only
    // the needle is drawn anew for each position.
    const auto face = makeFace (finish, cell, meter);
    const auto glass = makeGlass (visible);
    const auto ink = lookOf (finish).ink;
    auto sheet = makeSheet (cell, sheetColumns, needlePositions / sheetColumns, false);

    forEachCell (sheet, cell, sheetColumns, needlePositions, [&] (juce::Graphics& g, int position)
    {
        // The order is the depth of the real meter: the face covers the cell first, the needle
        // lies on it, and the glass sheen goes over both.
        drawLayer (g, face);
        drawNeedle (g, meter, levelOfPosition (position), ink);
        drawLayer (g, glass);
    });

    return sheet;
}
} // namespace

Pictures renderMeter (Finish finish)
{
    // Only the window's size matters here. Its place on the panel is dropped because each cell is
    // drawn from its own origin.
    const auto window = layoutFor (finish).vuMeter.withZeroOrigin();

    if (finish == Finish::modern)
        return { { "vu_modern_sheet.png", renderSheet (finish, window, window) } };

    // The vintage cells are a pixel larger than the window they show.
    const auto cell = window.withSizeKeepingCentre (window.getWidth() + 1, window.getHeight() + 1).withZeroOrigin();
    // The mask has the size of one cell, not of the sheet, so the same mask fits every needle
    // position.
    return { { "vu_vintage_sheet.png", renderSheet (finish, cell, window) },
             { "vu_vintage_mask.png", makeSoftMask (cell.getWidth(), cell.getHeight(), 0.5f, 15.0f, 5.0f) } };
}
} // namespace halvern::artwork
