// Screws and indicator lamps.
#include "Drawing.h"

namespace halvern::artwork
{
//==============================================================================
Rgb slottedSurface (const Material& metal, Rgb surface, juce::Point<float> offset, float slotAngle, float halfWidth,
                    float halfLength)
{
    // Screen y grows downwards, so slotAngle 0 gives along (0, -1), straight up, and across (1,
    // 0), a quarter turn clockwise from it.
    const juce::Point<float> along { std::sin (slotAngle), -std::cos (slotAngle) };
    const juce::Point<float> across { std::cos (slotAngle), std::sin (slotAngle) };
    const auto a = offset.x * along.x + offset.y * along.y;
    const auto b = offset.x * across.x + offset.y * across.y;
    // Two soft-edged bands multiplied make the slot's rectangle. A pixel centre on a long edge
    // counts half, and one over half a pixel outside counts nothing.
    const auto slot = edgeCoverage (halfWidth - std::abs (b)) * edgeCoverage (halfLength - std::abs (a));

    if (slot <= 0.0f)
        return surface;

    const auto side = b > 0.0f ? 1.0f : -1.0f;
    // The middle fifth of the width is flat floor; from there each wall steepens to 1.1 radians at
    // the edge, facing the middle line. With halfWidth 2, b = 0.4 is still floor and b = 2 is full
    // wall.
    const auto wall = smoothStep (0.2f, 1.0f, std::abs (b) / halfWidth);
    const auto wallColour = shade (metal, tiltedNormal (-across.x * side, -across.y * side, 1.1f * wall));
    return mix (surface, wallColour * (0.3f + 0.5f * wall), slot);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle, const Material& metal)
{
    RaisedShadow (circlePath (centre, radius), radius * 0.35f).draw (g, 0.8f);
    // Small screws keep a slot nearly two pixels wide: radius 5 would give 0.65, so 0.9 is used,
    // while radius 10 gives 1.3.
    const auto slotHalfWidth = juce::jmax (0.9f, radius * 0.13f);

    // The extra pixel leaves room for the soft edge, whose coverage reaches 0 half a pixel beyond
    // radius.
    paintAround (g, centre, radius + 1.0f, [&] (float dx, float dy)
    {
        const auto distance = std::hypot (dx, dy);
        const auto head = shade (metal, domeNormal (dx, dy, distance, radius, 1.0f));
        return Fragment { slottedSurface (metal, head, { dx, dy }, slotAngle, slotHalfWidth, 0.8f * radius),
                          edgeCoverage (radius - distance) };
    });
}

//==============================================================================
void drawLampGlow (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                   juce::Colour colour, float strength)
{
    if (strength <= 0.0f)
        return;

    juce::ColourGradient glow (colour.withAlpha (strength), centre, colour.withAlpha (0.0f),
                               centre.translated (outerRadius, 0.0f), true);
    // Gradient stops are fractions of outerRadius, so radii 30 and 60 start the fall-off at 0.5.
    const auto start = innerRadius / outerRadius;

    // A gradient is linear between stops, so nine of them trace the squared fall-off: step 4,
    // halfway out, keeps a quarter of the strength.
    for (int step = 0; step <= 8; ++step)
    {
        const auto t = (float) step / 8.0f;
        glow.addColour (start + (1.0f - start) * t, colour.withAlpha (strength * juce::square (1.0f - t)));
    }

    // Filled by the even-odd rule, the two circles leave a ring, so the gradient's full-strength
    // middle does not cover what lies within innerRadius.
    auto halo = circlePath (centre, outerRadius);
    halo.addPath (circlePath (centre, innerRadius));
    halo.setUsingNonZeroWinding (false);
    g.setGradientFill (glow);
    g.fillPath (halo);
}

namespace
{
// lookOf fills this by position, so the field order must match its lists. The bezel is borrowed,
// not owned.
struct LampLook
{
    float glassRadius;     // as a part of the bezel's radius
    float glowRadius;      // how far the light spills, likewise
    Rgb darkGlass;
    Rgb warmLight;         // the glass's rim once lit, and all of it while warming up
    Rgb hotLight;          // its middle at full light
    Rgb glow;              // the light spilt round it
    const Material* bezel;
    bool jewel;            // cut facets instead of smooth glass
    bool litRing;          // the ring itself glows when lit
};

LampLook lookOf (LampStyle style)
{
    const auto chrome = &materials::chrome();
    const auto grey = &materials::darkAluminium();

    switch (style)
    {
        case LampStyle::vintageJewel:
            return { 0.68f, 1.62f, { 0.17f, 0.09f, 0.045f }, { 0.98f, 0.58f, 0.18f }, { 1.0f, 0.98f, 0.9f },
                     { 1.0f, 0.72f, 0.3f }, chrome, true, false };
        case LampStyle::vintageOverload:
            return { 0.66f, 1.3f, { 0.2f, 0.06f, 0.035f }, { 0.95f, 0.22f, 0.05f }, { 1.0f, 0.78f, 0.5f },
                     { 1.0f, 0.3f, 0.08f }, chrome, true, false };
        case LampStyle::modernThreshold:
            return { 0.64f, 1.42f, { 0.07f, 0.07f, 0.075f }, { 1.0f, 0.8f, 0.45f }, { 1.0f, 0.98f, 0.88f },
                     { 1.0f, 0.85f, 0.5f }, grey, false, false };
        case LampStyle::modernOverload:
            break;
    }

    return { 0.64f, 1.42f, { 0.11f, 0.035f, 0.035f }, { 1.0f, 0.55f, 0.5f }, { 1.0f, 0.86f, 0.84f },
             { 1.0f, 0.2f, 0.15f }, grey, false, true };
}

// glassFragment hands shade the look's own darkGlass in place of this white albedo, so one
// material serves the four lamps.
const Material& lampGlass()
{
    static const Material m { { 1.0f, 1.0f, 1.0f }, 0.6f, 0.5f, 0.9f, 90.0f, 0.12f, 8.0f, 0.12f };
    return m;
}

Vec3 glassNormal (const LampLook& look, float dx, float dy, float distance, float radius)
{
    if (! look.jewel || distance < 0.42f * radius)
        return domeNormal (dx, dy, distance, radius, look.jewel ? 0.25f : 0.55f);

    // Eight facets round a flat table.
    const auto facet = juce::MathConstants<float>::twoPi / 8.0f;
    // Rounding to the nearest 45 degrees gives a whole sector one normal, which is what makes a
    // facet look flat: 50 and 60 degrees both become 45.
    const auto angle = std::round (std::atan2 (dy, dx) / facet) * facet;
    return tiltedNormal (std::cos (angle), std::sin (angle), 0.55f);
}

// The light behind the glass: warm and dim at first, white-hot in the middle
// once fully lit.
Rgb emittedLight (const LampLook& look, float light, float distance, float radius)
{
    const auto middle = 1.0f - juce::square (distance / radius);
    // Up to light 0.2 the glass is warmLight throughout; at 0.6 its centre is halfway to hotLight,
    // and its rim stays warm even at 1.
    const auto colour = mix (look.warmLight, look.hotLight, smoothStep (0.2f, 1.0f, light) * middle);
    // The square root makes the lamp brighten early: light 0.25 already gives half the full
    // brightness.
    return colour * (std::sqrt (light) * (0.75f + 0.25f * middle));
}

Fragment glassFragment (const LampLook& look, float dx, float dy, float glassRadius, float light)
{
    const auto distance = std::hypot (dx, dy);
    const auto normal = glassNormal (look, dx, dy, distance, glassRadius);
    const auto glass = shade (lampGlass(), normal, look.darkGlass);
    // The glass's own shading fades as the light grows, down to 15 percent at full light, so
    // reflections do not wash out the glow. At light 0 only the shading is left.
    const auto colour = glass * (1.0f - 0.85f * std::sqrt (light)) + emittedLight (look, light, distance, glassRadius);
    return { colour, edgeCoverage (glassRadius - distance) };
}

// Coverage trims the outer edge only; the hole is left filled for the glass to cover.
Fragment ringFragment (const LampLook& look, float dx, float dy, float innerRadius, float radius, float light)
{
    const auto distance = std::hypot (dx, dy);
    const auto normal = ringNormal (dx, dy, distance, innerRadius, radius, 1.0f);
    auto colour = shade (*look.bezel, normal);

    if (look.litRing && light > 0.0f)
    {
        const Rgb red { 0.95f, 0.1f, 0.08f };
        const auto across = (distance - innerRadius) / (radius - innerRadius);
        const auto glow = red * (0.55f + 0.45f * (1.0f - across)) + Rgb { 0.2f, 0.1f, 0.1f } * (1.0f - across);
        colour = mix (colour, glow, light);
    }

    return { colour, edgeCoverage (radius - distance) };
}
} // namespace

// The order matters: the ring also fills the middle, so the glass must follow it, and the glass's
// soft edge then blends into metal. The glow goes last, over both.
void drawLamp (juce::Graphics& g, LampStyle style, juce::Point<float> centre, float radius, float light,
               LampParts parts)
{
    const auto look = lookOf (style);
    const auto glassRadius = radius * look.glassRadius;

    if (parts == LampParts::complete)
        RaisedShadow (circlePath (centre, radius), radius * 0.28f).draw (g, 0.8f);

    if (parts != LampParts::glassOnly)
    {
        paintAround (g, centre, radius + 1.0f, [&] (float dx, float dy)
        {
            return ringFragment (look, dx, dy, glassRadius - 1.0f, radius, light);
        });
    }

    paintAround (g, centre, glassRadius + 1.0f, [&] (float dx, float dy)
    {
        return glassFragment (look, dx, dy, glassRadius, light);
    });

    // The glow begins just inside the glass's edge so that no dark gap shows. A vintageJewel of
    // radius 20 has glass of 13.6 and a glow from 12.24 to 32.4.
    drawLampGlow (g, centre, glassRadius * 0.9f, radius * look.glowRadius, toColour (look.glow), 0.5f * light);
}
} // namespace halvern::artwork
