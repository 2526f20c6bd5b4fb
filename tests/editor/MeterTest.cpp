// The VU meter's needle positions and the lamps' frames.
#include "AttackIndicator.h"
#include "EditorTestSupport.h"
#include "OLIndicator.h"
#include "VUMeter.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace halvern::test;

namespace
{
// Paints into a window-sized piece of the canvas around the meter, scaled as
// the editor window scales it, so that the meter's corner falls between device
// pixels as it does on screen; the meter's own bounds clip, as its parent does.
juce::Image drawnAtWindowScale (float ratio, const std::function<void (juce::Graphics&)>& paint)
{
    const juce::Point<float> meterOnCanvas (1322.0f, 274.0f);
    juce::Image target (juce::Image::ARGB, 400, 180, true);
    juce::Graphics g (target);
    // The transform is already in place when the clip below is set, so that clip and the painting
    // use the meter's own coordinates. At ratio 0.4 the corner scales to (528.8, 109.6); taking
    // off the whole parts, 528 and 109, leaves it at (0.8, 0.6) in the image. At ratio 1 it falls
    // exactly on a pixel.
    g.addTransform (juce::AffineTransform::translation (meterOnCanvas)
                        .scaled (ratio)
                        .translated (-std::floor (meterOnCanvas.x * ratio), -std::floor (meterOnCanvas.y * ratio)));
    g.reduceClipRegion (0, 0, 360, 154);
    paint (g);
    return target;
}

// The vintage meter as it used to be drawn: clipped with the mask picture
// itself, a full-colour image.
void paintVintageMeterAsBefore (juce::Graphics& g, float value)
{
    // The frame is used unchecked, so callers must pass a level that lies on the sheet; 0.1, 1.0
    // and 1.4125 give frames 0, 133 and 194.
    const int frame = vuMeterFrame (value);
    g.reduceClipRegion (juce::ImageCache::getFromMemory (BinaryData::vu_vintage_mask_png,
                                                         BinaryData::vu_vintage_mask_pngSize),
                        juce::AffineTransform());
    // Frames lie 15 to a row, 361 pixels apart across and 155 down, one more each way than the 360
    // by 154 that is drawn. Frame 133 is column 13 of row 8, so its corner is at (4693, 1240).
    g.drawImage (juce::ImageCache::getFromMemory (BinaryData::vu_vintage_sheet_png, BinaryData::vu_vintage_sheet_pngSize),
                 0, 0, 360, 154, frame % 15 * 361, frame / 15 * 155, 360, 154);
}
} // namespace

TEST (Meters, NeedlePositionsFollowTheLevel)
{
    struct Case
    {
        float value;
        int frame;
    };
    // A level of 1.0 is 0 dB, 0.1 is -20 dB and 1.4125 is about +3 dB. A level slightly under 0.1,
    // such as 0.095, still gives the first frame.
    for (const auto& c : { Case { 0.1f, 0 }, Case { 0.10116f, 1 }, Case { 1.0f, 133 }, Case { 1.4125f, 194 },
                           Case { 1.52f, 209 }, Case { 0.095f, 0 } })
        EXPECT_EQ (vuMeterFrame (c.value), c.frame) << c.value;
    // Further down the frame turns negative instead of stopping at 0, which marks the level as off
    // the sheet.
    EXPECT_LT (vuMeterFrame (0.09f), 0);
}

TEST (Meters, LampsLightAboveHalf)
{
    // The threshold is exclusive: exactly half stays dark. A NaN compares false with everything,
    // so it has to come out dark too.
    EXPECT_FALSE (isLampLit (0.5f));
    EXPECT_TRUE (isLampLit (0.51f));
    EXPECT_FALSE (isLampLit (std::numeric_limits<float>::quiet_NaN()));
}

TEST (Meters, TheVintageThresholdLampShowsItsDarkOrGlowingFrame)
{
    const auto strip = juce::ImageCache::getFromMemory (BinaryData::lamp_attack_vintage_strip_png,
                                                        BinaryData::lamp_attack_vintage_strip_pngSize);
    AttackIndicator lamp;
    lamp.setBounds (0, 0, 82, 73);
    lamp.modeFlag = true;
    // The strip stacks frames 73 pixels high. The glowing one starts at 438, which is 6 times 73,
    // so its centre pixel is read from row 474, and the dark one's from row 36.
    for (const auto& [value, frameTop] : { std::pair { 0.5f, 0 }, std::pair { 0.51f, 438 } })
    {
        lamp.value = value;
        EXPECT_EQ (pixelAt (snapshotOf (lamp), 41, 36).toString(), pixelAt (strip, 41, frameTop + 36).toString())
            << value;
    }
}

TEST (Meters, UnlitModernLampsDrawNothing)
{
    AttackIndicator threshold;
    OLIndicator overload;
    // The casts give both list elements one type; a braced list of two different pointer types
    // could not be looped over.
    for (juce::Component* lamp : { (juce::Component*) &threshold, (juce::Component*) &overload })
    {
        lamp->setBounds (0, 0, 40, 40);
        EXPECT_EQ (pixelAt (snapshotOf (*lamp), 20, 20).getAlpha(), 0);
    }
    // The lit lamp paints the very point sampled above, so the transparent result there comes from
    // the lamp being dark and not from a badly chosen point.
    overload.value = 1.0f;
    EXPECT_GT (pixelAt (snapshotOf (overload), 20, 20).getAlpha(), 0);
}

TEST (Meters, TheVintageMeterIsClippedToItsMask)
{
    const auto mask = juce::ImageCache::getFromMemory (BinaryData::vu_vintage_mask_png, BinaryData::vu_vintage_mask_pngSize);
    VUMeter meter;
    meter.setBounds (0, 0, 360, 154);
    meter.modeFlag = true;
    meter.value = 1.0f;
    const auto drawn = snapshotOf (meter);
    // The mask has to be transparent in this corner, or the next check would say nothing about
    // clipping.
    EXPECT_EQ (mask.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (pixelAt (drawn, 0, 0).getAlpha(), 0);
    EXPECT_GT (pixelAt (drawn, 180, 77).getAlpha(), 0);

    const auto sheet = juce::ImageCache::getFromMemory (BinaryData::vu_vintage_sheet_png, BinaryData::vu_vintage_sheet_pngSize);
    // Level 1.0 is frame 133, at column 13 and row 8 of the sheet: 13 times 361 is 4693 and 8
    // times 155 is 1240.
    EXPECT_EQ (pixelAt (drawn, 180, 120).toString(), pixelAt (sheet, 4693 + 180, 1240 + 120).toString());
}

TEST (Meters, TheVintageMeterDrawsAsItDidWithItsFullColourMask)
{
    VUMeter meter;
    meter.setBounds (0, 0, 360, 154);
    meter.modeFlag = true;
    // The first two ratios put the meter's corner between device pixels, where the mask's edges
    // are resampled; the last keeps it on whole pixels.
    for (const float ratio : { 0.4f, 2000.0f / 3000.0f, 1.0f })
        for (const float value : { 0.1f, 1.0f, 1.4125f })
        {
            meter.value = value;
            // Both pictures go through the same transform and outer clip, so a differing pixel can
            // only come from the meter's own clipping or drawing.
            const auto drawn = drawnAtWindowScale (ratio, [&] (juce::Graphics& g) { meter.paint (g); });
            const auto before = drawnAtWindowScale (ratio, [&] (juce::Graphics& g) { paintVintageMeterAsBefore (g, value); });
            EXPECT_EQ (differingPixels (drawn, before), 0) << "ratio " << ratio << ", value " << value;
        }
}

// A level that is not finite rests the needle; huge ones pin it past the
// sheet's ends, where nothing is drawn, as for any other level off the sheet.
TEST (Meters, NonFiniteLevelsRestTheNeedleAndHugeOnesLeaveTheSheet)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float level : { nan, inf, -inf })
        EXPECT_EQ (vuMeterFrame (level), 0) << level;
    // Frame 209 is the highest that the level cases above reach. A huge finite level must land
    // beyond it, also at the largest float, where a careless conversion to int would overflow.
    EXPECT_GT (vuMeterFrame (1e30f), 209);
    EXPECT_GT (vuMeterFrame (std::numeric_limits<float>::max()), 209);
    EXPECT_LT (vuMeterFrame (-1e30f), 0);

    VUMeter meter;
    for (bool vintage : { false, true })
    {
        meter.modeFlag = vintage;
        // The two looks have different sizes, 360 by 154 for the vintage one and 387 by 166 for
        // the modern one.
        meter.setBounds (vintage ? juce::Rectangle<int> (0, 0, 360, 154) : juce::Rectangle<int> (0, 0, 387, 166));
        // Level 0.1 gives frame 0, the same frame that the levels that are not finite must show,
        // so this picture is the reference for them.
        meter.value = 0.1f;
        const auto atRest = snapshotOf (meter);
        for (float level : { nan, inf, -inf })
        {
            meter.value = level;
            const auto drawn = snapshotOf (meter);
            for (const auto& [x, y] : { std::pair { 180, 77 }, std::pair { 60, 120 }, std::pair { 300, 40 } })
                EXPECT_EQ (pixelAt (drawn, x, y).toString(), pixelAt (atRest, x, y).toString())
                    << "vintage " << vintage << ", level " << level << " at " << x << ", " << y;
        }
        meter.value = 1e30f;
        // The vintage meter paints this point at level 1.0, so a transparent pixel here means that
        // no frame was drawn at all.
        EXPECT_EQ (pixelAt (snapshotOf (meter), 180, 77).getAlpha(), 0) << "vintage " << vintage;
    }
}

// The lamps take NaN and minus infinity as dark, infinity as lit.
TEST (Meters, LampsDrawNonFiniteValues)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    AttackIndicator threshold;
    OLIndicator overload;
    threshold.setBounds (0, 0, 40, 40);
    overload.setBounds (0, 0, 40, 40);
    // A plain comparison with one half sorts these by itself: NaN and minus infinity are not above
    // it, infinity is.
    for (const auto& [value, lit] : { std::pair { nan, false }, std::pair { -inf, false }, std::pair { inf, true } })
    {
        threshold.value = overload.value = value;
        EXPECT_EQ (pixelAt (snapshotOf (threshold), 20, 20).getAlpha() > 0, lit) << value;
        EXPECT_EQ (pixelAt (snapshotOf (overload), 20, 20).getAlpha() > 0, lit) << value;
    }
}
