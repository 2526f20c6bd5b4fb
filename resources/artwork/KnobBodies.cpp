// The knobs: bakelite skirted and chicken-head knobs, machined aluminium
// knobs, a bar knob for the modern switches and a set-screw trim pot.
#include "Drawing.h"

namespace halvern::artwork
{
namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;

// A pixel seen from a knob turned to some angle.
struct KnobPoint
{
    // Offsets from the knob's centre in screen pixels, which do not depend on the pointer.
    float dx, dy, distance;
    float along, across;   // along the pointer and across it, to its clockwise side
    float angle;           // from the pointer, clockwise
};

struct Pose
{
    // Both vectors are of unit length, so the dot products in at() keep distances in pixels. The
    // side vector lies a quarter turn clockwise from the pointer.
    Pose (juce::Point<float> knobCentre, float pointerAngle)
        : centre (knobCentre),
          angle (pointerAngle),
          pointer (std::sin (pointerAngle), -std::cos (pointerAngle)),
          side (std::cos (pointerAngle), std::sin (pointerAngle))
    {
    }

    // With the pointer at 90 degrees, a pixel 10 to the right of the centre gets along 10, across
    // 0 and angle 0. The angle jumps from pi to -pi opposite the pointer, so a pattern built on it
    // must repeat a whole number of times per turn.
    KnobPoint at (float x, float y) const
    {
        const auto dx = x - centre.x, dy = y - centre.y;
        const auto along = dx * pointer.x + dy * pointer.y;
        const auto across = dx * side.x + dy * side.y;
        return { dx, dy, std::hypot (dx, dy), along, across, std::atan2 (across, along) };
    }

    // The screen normal of a height field given in the knob's own frame.
    template <typename Height>
    Vec3 reliefNormal (const KnobPoint& p, Height&& height) const
    {
        // Slopes are taken between points half a pixel either side, so `height` must also give
        // sensible values just outside the shape.
        constexpr auto step = 0.5f;
        const auto slopeAlong = (height (p.along + step, p.across) - height (p.along - step, p.across)) / (2.0f * step);
        const auto slopeAcross = (height (p.along, p.across + step) - height (p.along, p.across - step)) / (2.0f * step);
        // The slopes are turned from the knob's frame to the screen because the light is fixed
        // there; otherwise the highlights would turn with the knob. A slope of 1 leans the normal
        // by 45 degrees.
        const auto gx = slopeAlong * pointer.x + slopeAcross * side.x;
        const auto gy = slopeAlong * pointer.y + slopeAcross * side.y;
        return normalised ({ -gx, -gy, 1.0f });
    }

    // From the knob's own frame, pointer up, to the screen.
    juce::AffineTransform transform() const { return juce::AffineTransform::rotation (angle).translated (centre); }

    juce::Point<float> centre;
    float angle;
    juce::Point<float> pointer, side;
};

// Unit vectors outwards and clockwise round the centre (any, at the centre itself).
float safeDistance (const KnobPoint& p) { return juce::jmax (p.distance, 1.0e-4f); }
juce::Point<float> radial (const KnobPoint& p) { return { p.dx / safeDistance (p), p.dy / safeDistance (p) }; }
// The radial vector turned a quarter clockwise as seen on screen: right of the centre it points
// down.
juce::Point<float> tangential (const KnobPoint& p) { return { -p.dy / safeDistance (p), p.dx / safeDistance (p) }; }

// Three soft limits multiplied: the line's width, its start and its end, the last two measured
// along the pointer. As `start` is normally positive, nothing appears on the opposite side of the
// knob.
float lineCoverage (const KnobPoint& p, float start, float end, float halfWidth)
{
    return edgeCoverage (halfWidth - std::abs (p.across)) * edgeCoverage (p.along - start) * edgeCoverage (end - p.along);
}

// A quarter-round edge: 0 at the outline, 1 once `x` (depth over bevel width) reaches 1.
float roundedEdge (float x)
{
    // Follows a quarter circle, steep at the outline and level at the top: x = 0.5 already gives
    // about 0.87. The clamp keeps the square root valid for a negative x, outside the shape.
    return x >= 1.0f ? 1.0f : std::sqrt (juce::jmax (0.0f, 1.0f - juce::square (1.0f - x)));
}

// Signed distance to a shape round from a circle of radius r1 at the origin to
// one of radius r2 at (0, length), tangent in between; negative inside.
float unevenCapsuleDistance (float x, float y, float r1, float r2, float length)
{
    // The shape is symmetrical, so only its right half is worked out. The length must be greater
    // than the difference of the radii, or the square root below has a negative argument.
    x = std::abs (x);
    const auto b = (r1 - r2) / length;
    const auto a = std::sqrt (1.0f - b * b);
    // Position along the sloping flank: below 0 the nearest outline is the first circle, beyond a
    // * length the second, and in between the straight side.
    const auto k = -b * x + a * y;

    if (k < 0.0f)
        return std::hypot (x, y) - r1;

    if (k > a * length)
        return std::hypot (x, y - length) - r2;

    // (a, b) is the flank's outward unit normal, so this is the plain distance to a straight line.
    return a * x + b * y - r1;
}

// Signed distance to a rectangle with rounded corners centred on the origin.
float roundedBoxDistance (float x, float y, float halfWidth, float halfHeight, float corner)
{
    // Measured from the inner rectangle on which the corner circles are centred. With half sizes 4
    // and 10 and corner 4, the centre gives 0 and -6, hence a distance of -4: four pixels deep.
    const auto qx = std::abs (x) - (halfWidth - corner), qy = std::abs (y) - (halfHeight - corner);
    return std::hypot (juce::jmax (qx, 0.0f), juce::jmax (qy, 0.0f)) + juce::jmin (juce::jmax (qx, qy), 0.0f) - corner;
}

// What every knob keeps: its centre, its pixels, and a scratch layer and
// mask the size of the frame for the parts that turn.
struct KnobCanvas
{
    // The area is clipped to the frame, with the frame's own origin at 0, so its coordinates index
    // layer and mask directly. castShadow writes through raw pixel pointers and relies on that.
    KnobCanvas (juce::Point<float> knobCentre, float reach, juce::Rectangle<int> frame)
        : centre (knobCentre),
          area (pixelBounds (knobCentre, reach).getIntersection (frame.withZeroOrigin())),
          layer (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true),
          mask (juce::Image::SingleChannel, frame.getWidth(), frame.getHeight(), true)
    {
    }

    // Paints the knob's pixels through shader (x, y) and draws them.
    template <typename Shader>
    void paint (juce::Graphics& g, Shader&& shader)
    {
        // The layer still holds the previous drawing, and paintPixels blends over what is there,
        // so an old pointer position would show through. Clearing the area is enough, since
        // painting stays inside it.
        layer.clear (area);
        paintPixels (layer, area, shader);
        drawLayer (g, layer);
    }

    // Draws the shadow of a shape given by its coverage at each pixel centre,
    // standing `height` pixels off the surface below.
    template <typename CoverageAt>
    void castShadow (juce::Graphics& g, float height, CoverageAt&& coverageAt)
    {
        mask.clear (area);
        juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);

        // Coverage must lie within 0..1 to fit a byte: 0.2 becomes 51. Pixels outside the area
        // keep the 0 they were created with.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                *data.getPixelPointer (x, y)
                    = (juce::uint8) juce::roundToInt (255.0f * coverageAt ((float) x + 0.5f, (float) y + 0.5f));

        // Blurred anew on each call because the shape turns; the knobs with a round outline keep a
        // ready RaisedShadow instead.
        RaisedShadow (mask, height).draw (g);
    }

    // Paints parts that do not turn into an image of their own, once.
    template <typename Shader>
    juce::Image paintStatic (Shader&& shader) const
    {
        juce::Image image (juce::Image::ARGB, layer.getWidth(), layer.getHeight(), true);
        // The pose is fixed at angle 0, so a shader used here should not draw anything that
        // follows the pointer. The result has the frame's size and is drawn at its origin.
        const Pose pose (centre, 0.0f);
        paintPixels (image, area, [&] (float x, float y) { return shader (pose.at (x, y)); });
        return image;
    }

    juce::Point<float> centre;
    juce::Rectangle<int> area;
    // Scratch space shared by paint and castShadow, overwritten on each call, so one knob must not
    // be drawn from two threads at once.
    juce::Image layer, mask;
};

//==============================================================================
// Turned aluminium: fine concentric rings, the bow-tie highlight of a spun
// face and a bright chamfer round its edge.
Fragment spunMetalFragment (const KnobPoint& p, float radius, float chamfer, juce::uint32 seed)
{
    const auto chamferStart = radius - chamfer;
    // The face is almost level, reaching 0.04 radians at most, and the chamfer then bends down to
    // 0.85. With radius 40 and chamfer 2.4 the bend starts at 37.6.
    const auto tilt = p.distance > chamferStart ? 0.85f * smoothStep (chamferStart, radius, p.distance)
                                                 : 0.04f * p.distance / radius;
    const auto normal = tiltedNormal (p.dx, p.dy, tilt);
    // The noise depends on distance alone, which makes it close into rings. The first term varies
    // smoothly, the second steps every 0.4 pixels; together they change the albedo by about 4
    // percent at most.
    const auto rings = 1.0f + 0.03f * valueNoise (p.distance * 0.9f, 0.5f, seed)
                       + 0.012f * hashNoise ((int) (p.distance * 2.5f), 7, seed);
    const auto& metal = materials::aluminium();
    const auto t = tangential (p);
    const auto tangent = Vec3 { t.x, t.y, 0.0f };
    // The grooves run round the centre, so their direction, and with it the highlight, changes
    // from one side of the face to the next. The first term is narrow and bright, the second broad
    // and faint.
    const auto spun = 0.2f * anisotropicHighlight (tangent, 36.0f) + 0.06f * anisotropicHighlight (tangent, 5.0f);
    auto colour = shade (metal, normal, metal.albedo * rings) + Rgb { spun, spun, spun };
    // Darkens the middle to 0.55 within 0.4 pixels of the centre and is gone by 1.4.
    colour = colour * (0.55f + 0.45f * smoothStep (0.4f, 1.4f, p.distance));   // the lathe's centre mark
    return { colour, edgeCoverage (radius - p.distance) };
}

// Painted once and reused at every pointer angle: the rings look the same however far the knob
// turns, and the highlight must stay with the light.
juce::Image makeSpunCap (const KnobCanvas& canvas, float radius, float chamfer, juce::uint32 seed)
{
    return canvas.paintStatic ([&] (const KnobPoint& p) { return spunMetalFragment (p, radius, chamfer, seed); });
}

// A dark line engraved into metal along the pointer: its far wall catches the light.
void drawEngravedPointer (juce::Graphics& g, const Pose& pose, float start, float end, float width)
{
    juce::Path line;
    // In the knob's frame up is negative y, so a line from 10 to 30 is a rectangle from y = -30
    // with height 20.
    line.addRoundedRectangle (-width * 0.5f, -end, width, end - start, width * 0.5f);
    const auto transform = pose.transform();
    const auto offset = shadowDirection() * 0.9f;
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // The shift is applied after the rotation, so the light edge stays on the bottom right of the
    // screen at every angle. It is drawn first, and the dark line then covers all but that edge.
    g.fillPath (line, transform.translated (offset));
    g.setColour (juce::Colour (0xf0202124));
    g.fillPath (line, transform);
}

//==============================================================================
// Black bakelite: a fluted grip on a conical skirt (or without one), a domed
// top and an ivory pointer line across top and skirt.
class BakeliteKnob final : public KnobBody
{
public:
    // A flute takes about 6.5 pixels of the grip's edge, rounded to a whole number per turn so
    // that the pattern meets itself opposite the pointer. A skirted knob of radius 60 has a grip
    // of 44.4 and 43 flutes.
    BakeliteKnob (juce::Point<float> centre, float radius, juce::Rectangle<int> frame, bool hasSkirt)
        : canvas (centre, radius + 1.0f, frame),
          outer (radius),
          skirted (hasSkirt),
          gripOuter (hasSkirt ? 0.74f * radius : radius),
          top (hasSkirt ? 0.6f * radius : 0.8f * radius),
          fluteDepth (radius * (radius > 40.0f ? 0.018f : 0.04f)),
          flutes (std::round (twoPi * gripOuter / 6.5f)),
          pointerHalfWidth (juce::jmax (0.9f, 0.028f * radius)),
          shadow (circlePath (centre, radius), radius * (hasSkirt ? 0.16f : 0.3f))
    {
    }

    void draw (juce::Graphics& g, float angle) override
    {
        shadow.draw (g);
        const Pose pose (canvas.centre, angle);
        canvas.paint (g, [&] (float x, float y) { return fragmentAt (pose.at (x, y)); });
    }

private:
    // The grip's fluted outline, a ridge under the pointer; `slope` is its
    // change with angle.
    float gripRadius (float angle, float& slope) const
    {
        // At the pointer the cosine is 1 and the radius is the full gripOuter; halfway to the next
        // ridge it is smaller by fluteDepth. The slope is the exact derivative, in pixels per
        // radian.
        const auto phase = flutes * angle;
        slope = -0.5f * fluteDepth * flutes * std::sin (phase);
        return gripOuter - 0.5f * fluteDepth * (1.0f - std::cos (phase));
    }

    Rgb painted (const KnobPoint& p, Vec3 normal, float lineStart, float lineEnd) const
    {
        const auto bakelite = shade (materials::bakelite(), normal);
        const auto paint = lineCoverage (p, lineStart, lineEnd, pointerHalfWidth);
        // The paint is shaded with the same normal as the bakelite, so the line follows the
        // surface it lies on.
        return paint > 0.0f ? mix (bakelite, shade (materials::ivoryPaint(), normal), paint) : bakelite;
    }

    Rgb skirtColour (const KnobPoint& p) const
    {
        const auto lip = 0.07f * outer;
        const auto tilt = 0.5f + 0.9f * smoothStep (outer - lip, outer, p.distance);
        // The line starts two pixels inside the deepest flute, under the grip, so no gap opens
        // where a flute cuts in. It stops partway down the lip: at 57.48 for an outer radius of
        // 60.
        return painted (p, tiltedNormal (p.dx, p.dy, tilt), gripOuter - fluteDepth - 2.0f, outer - 0.6f * lip);
    }

    Rgb gripColour (const KnobPoint& p, float radius, float slope) const
    {
        const auto r = radial (p), t = tangential (p);
        const auto across = juce::jlimit (0.0f, 1.0f, (p.distance - top) / (radius - top));
        const auto tilt = 0.2f + 1.15f * across * across;
        // Turns the normal towards the falling side of a flute. Dividing the change per radian by
        // the distance gives the slope per pixel of arc.
        const auto sideways = -slope / safeDistance (p);
        return shade (materials::bakelite(), tiltedNormal (r.x + sideways * t.x, r.y + sideways * t.y, tilt));
    }

    Rgb topColour (const KnobPoint& p) const
    {
        // Level at the centre and 1.2 radians at the edge, a third of it added in the last 12
        // percent to round the rim.
        const auto tilt = 0.8f * juce::square (p.distance / top) + 0.4f * smoothStep (0.88f * top, top, p.distance);
        return painted (p, tiltedNormal (p.dx, p.dy, tilt), 0.1f * top, 0.93f * top);
    }

    Fragment fragmentAt (const KnobPoint& p) const
    {
        if (p.distance > outer + 1.0f)
            return {};

        auto slope = 0.0f;
        const auto grip = gripRadius (p.angle, slope);
        const auto gripCoverage = edgeCoverage (grip - p.distance);
        // Without a skirt the fluted grip is itself the outline, so the knob's silhouette turns
        // slightly with the pointer.
        const auto coverage = skirted ? edgeCoverage (outer - p.distance) : gripCoverage;

        if (coverage <= 0.0f)
            return {};

        // Layers are mixed from the bottom up: skirt, grip, top. Each is shaded only where the
        // next does not hide it completely, and the one-pixel margins below keep colour under the
        // soft edges.
        auto colour = skirted && gripCoverage < 1.0f ? skirtColour (p) : Rgb {};

        if (gripCoverage > 0.0f && p.distance > top - 1.0f)
            colour = mix (colour, gripColour (p, grip, slope), gripCoverage);

        if (p.distance < top + 1.0f)
            colour = mix (colour, topColour (p), edgeCoverage (top - p.distance));

        return { colour, coverage };
    }

    KnobCanvas canvas;
    float outer;
    bool skirted;
    // Members are initialised in the order declared here, and flutes is computed from gripOuter,
    // so gripOuter must stay ahead of it.
    float gripOuter, top, fluteDepth, flutes, pointerHalfWidth;
    RaisedShadow shadow;
};

//==============================================================================
// A bakelite chicken-head: a tapering body with a ridge along its top, on a
// low round flange, with an ivory line to its nose.
class ChickenHeadKnob final : public KnobBody
{
public:
    ChickenHeadKnob (juce::Point<float> centre, float size, juce::Rectangle<int> frame)
        : canvas (centre, size + 2.0f, frame),
          length (size)
    {
    }

    void draw (juce::Graphics& g, float angle) override
    {
        const Pose pose (canvas.centre, angle);
        // The outline is not round, so its shadow is rebuilt for each angle; it falls to the same
        // side of the screen whichever way the nose points.
        canvas.castShadow (g, 0.26f * length, [&] (float x, float y) { return coverageAt (pose.at (x, y)); });
        canvas.paint (g, [&] (float x, float y) { return fragmentAt (pose, pose.at (x, y)); });
    }

private:
    // Positive inside, in pixels from the outline. Subtracting tailAt puts the tail's circle at
    // the origin, as unevenCapsuleDistance expects. For length 100 the body runs from -52 at the
    // tail to 89 at the nose.
    float bodyDepth (float along, float across) const
    {
        return -unevenCapsuleDistance (across, along - tailAt, tailRadius, noseRadius, noseAt - tailAt);
    }

    float flangeDepth (float along, float across) const { return flangeRadius - std::hypot (along, across); }

    float heightAt (float along, float across) const
    {
        const auto body = bodyDepth (along, across), flange = flangeDepth (along, across);
        auto height = flange > 0.0f ? flangeHeight * roundedEdge (flange / flangeBevel) : 0.0f;

        // The higher of body and flange wins, so the two join without a step in the outline. Depth
        // is greatest along the middle line, so the ridgeSlope term raises a ridge there: for
        // length 100, depth 40 gives 20 + 11.2 = 31.2.
        if (body > 0.0f)
            height = juce::jmax (height, bodyHeight * roundedEdge (body / bevel) + ridgeSlope * body);

        return height;
    }

    float coverageAt (const KnobPoint& p) const
    {
        // The larger depth gives the union of both shapes. Shadow and body share this function, so
        // they cannot drift apart.
        return edgeCoverage (juce::jmax (bodyDepth (p.along, p.across), flangeDepth (p.along, p.across)));
    }

    Fragment fragmentAt (const Pose& pose, const KnobPoint& p) const
    {
        const auto coverage = coverageAt (p);

        if (coverage <= 0.0f)
            return {};

        const auto normal = pose.reliefNormal (p, [this] (float a, float b) { return heightAt (a, b); });
        auto colour = shade (materials::bakelite(), normal);
        // The line is kept to the body, off the flange, and ends at 0.82 of the length, short of
        // the tip at 0.89.
        const auto paint = bodyDepth (p.along, p.across) > 0.0f
                               ? lineCoverage (p, 0.06f * length, noseAt + 0.02f * length, pointerHalfWidth())
                               : 0.0f;

        if (paint > 0.0f)
            colour = mix (colour, shade (materials::ivoryPaint(), normal), paint);

        return { colour, coverage };
    }

    float pointerHalfWidth() const { return juce::jmax (0.9f, 0.026f * length); }

    KnobCanvas canvas;
    float length;
    // These defaults are computed from length, which must therefore be declared before them.
    float tailAt = -0.12f * length, tailRadius = 0.4f * length;
    float noseAt = 0.8f * length, noseRadius = 0.09f * length;
    float flangeRadius = 0.44f * length, flangeHeight = 0.08f * length, flangeBevel = 0.06f * length;
    // Unlike its neighbours ridgeSlope is a ratio, rise per pixel of depth, so it is not scaled by
    // length.
    float bodyHeight = 0.2f * length, bevel = 0.14f * length, ridgeSlope = 0.28f;
};

//==============================================================================
// Machined aluminium: a knurled ring under a spun cap with a dark engraved
// pointer line.
class AluminiumKnob final : public KnobBody
{
public:
    // Ridges are about 4.2 pixels apart, with at least 24 of them: radius 40 gives 60, while
    // radius 12 would give 18 and gets 24. The whole part of the radius seeds the cap's rings, so
    // knobs of equal size look alike.
    AluminiumKnob (juce::Point<float> centre, float radius, juce::Rectangle<int> frame)
        : canvas (centre, radius + 1.0f, frame),
          outer (radius),
          cap (radius * (radius > 30.0f ? 0.8f : 0.74f)),
          ridges (juce::jmax (24.0f, std::round (twoPi * radius / 4.2f))),
          shadow (circlePath (centre, radius), 0.2f * radius),
          capImage (makeSpunCap (canvas, cap, juce::jmax (1.5f, 0.06f * radius), (juce::uint32) radius))
    {
    }

    void draw (juce::Graphics& g, float angle) override
    {
        shadow.draw (g);
        const Pose pose (canvas.centre, angle);
        canvas.paint (g, [&] (float x, float y) { return knurlFragment (pose.at (x, y)); });
        // The cap does not turn, and covers the knurling's inner edge; only the knurling and the
        // engraved line, drawn last, show the angle.
        drawLayer (g, capImage);
        drawEngravedPointer (g, pose, 0.3f * cap, 0.9f * cap, juce::jmax (2.2f, 0.05f * outer));
    }

private:
    Fragment knurlFragment (const KnobPoint& p) const
    {
        // The knurling reaches 1.5 pixels under the cap, so the cap's soft edge blends into metal
        // and not into what lies behind the knob.
        if (p.distance < cap - 1.5f || p.distance > outer + 1.0f)
            return {};

        const auto phase = ridges * p.angle;
        // The outline dips by 0.7 pixels at most between ridges; most of the relief comes from the
        // normals.
        const auto edge = outer - 0.35f * (1.0f - std::cos (phase));
        const auto r = radial (p), t = tangential (p);
        // Swings the normal to either side of the radial direction, away from the ridge's crest,
        // so each ridge has a lit and a dark flank. Small knobs get a gentler swing.
        const auto lean = (outer > 30.0f ? 0.7f : 0.45f) * std::sin (phase);
        const auto tilt = 0.95f + 0.25f * (p.distance - cap) / (outer - cap);
        const auto normal = tiltedNormal (r.x * std::cos (lean) + t.x * std::sin (lean),
                                          r.y * std::cos (lean) + t.y * std::sin (lean), tilt);
        return { shade (materials::aluminium(), normal) * 0.9f, edgeCoverage (edge - p.distance) };
    }

    KnobCanvas canvas;
    float outer, cap, ridges;
    RaisedShadow shadow;
    // Must stay after canvas and cap, since makeSpunCap reads both during construction.
    juce::Image capImage;
};

//==============================================================================
// The modern switches: a spun disc with a raised brushed bar across it and a
// dark line along the bar to its pointing end.
class AluminiumBarKnob final : public KnobBody
{
public:
    AluminiumBarKnob (juce::Point<float> centre, float radius, juce::Rectangle<int> frame)
        : canvas (centre, radius + 1.0f, frame),
          outer (radius),
          shadow (circlePath (centre, radius), 0.18f * radius),
          base (makeSpunCap (canvas, radius, juce::jmax (1.5f, 0.07f * radius), 11U))
    {
    }

    void draw (juce::Graphics& g, float angle) override
    {
        shadow.draw (g);
        drawLayer (g, base);

        const Pose pose (canvas.centre, angle);
        // The bar's shadow has to fall on the disc, so it comes after the base and before the bar.
        canvas.castShadow (g, 0.16f * outer, [&] (float x, float y) { return edgeCoverage (barDepth (pose.at (x, y))); });
        canvas.paint (g, [&] (float x, float y) { return barFragment (pose, pose.at (x, y)); });
    }

private:
    float barDepth (float along, float across) const
    {
        // With the corner equal to the half width, the ends are full half circles. For radius 50
        // the bar is 20 wide and 93 long, centred on the knob.
        return -roundedBoxDistance (across, along, halfWidth(), 0.93f * outer, halfWidth());
    }

    float barDepth (const KnobPoint& p) const { return barDepth (p.along, p.across); }
    float halfWidth() const { return 0.2f * outer; }

    float heightAt (float along, float across) const
    {
        const auto depth = barDepth (along, across);
        // For radius 50 the edge rounds off over 5.5 pixels and the top is a level 10 above the
        // disc.
        return depth > 0.0f ? 0.2f * outer * roundedEdge (depth / (0.11f * outer)) : 0.0f;
    }

    Fragment barFragment (const Pose& pose, const KnobPoint& p) const
    {
        const auto coverage = edgeCoverage (barDepth (p));

        if (coverage <= 0.0f)
            return {};

        const auto normal = pose.reliefNormal (p, [this] (float a, float b) { return heightAt (a, b); });
        // The brushing runs along the bar, so the sheen is one value for the whole bar and changes
        // as the bar turns against the light.
        const auto brushed = 0.16f * anisotropicHighlight ({ pose.pointer.x, pose.pointer.y, 0.0f }, 30.0f);
        auto colour = shade (materials::aluminium(), normal) + Rgb { brushed, brushed, brushed };
        // The bar is the same at both ends, so this line, on one half only, is what tells where it
        // points.
        const auto groove = lineCoverage (p, 0.05f * outer, 0.84f * outer, juce::jmax (1.0f, 0.05f * outer));
        colour = mix (colour, Rgb { 0.12f, 0.12f, 0.13f }, groove);
        return { colour, coverage };
    }

    KnobCanvas canvas;
    float outer;
    RaisedShadow shadow;
    juce::Image base;
};

//==============================================================================
// A trim pot set behind the panel: a turned collar round a recessed slotted
// screw, with a dark dot at the slot's pointing end.
class SetScrewTrim final : public KnobBody
{
public:
    SetScrewTrim (juce::Point<float> centre, float radius, juce::Rectangle<int> frame)
        : canvas (centre, radius + 1.0f, frame),
          outer (radius),
          bore (0.7f * radius),
          shadow (circlePath (centre, radius), 0.12f * radius),
          collar (makeCollar()),
          recessShadow (makeRecessShadow())
    {
    }

    void draw (juce::Graphics& g, float angle) override
    {
        shadow.draw (g);
        drawLayer (g, collar);
        const Pose pose (canvas.centre, angle);
        // The screw goes over the collar and the recess shadow over the screw, so the shade stays
        // put while the slot turns beneath it.
        canvas.paint (g, [&] (float x, float y) { return screwFragment (pose.at (x, y), angle); });
        drawLayer (g, recessShadow);
    }

private:
    juce::Image makeCollar() const
    {
        return canvas.paintStatic ([this] (const KnobPoint& p)
        {
            const auto normal = ringNormal (p.dx, p.dy, p.distance, bore, outer, 0.9f);
            // The product of an outer and an inner limit leaves the bore transparent for the
            // screw.
            const auto coverage = edgeCoverage (outer - p.distance) * edgeCoverage (p.distance - bore);
            return Fragment { shade (materials::aluminium(), normal), coverage };
        });
    }

    // The collar's wall towards the light shades the screw below it.
    juce::Image makeRecessShadow() const
    {
        const auto towardsLight = -shadowDirection();
        return canvas.paintStatic ([&] (const KnobPoint& p)
        {
            const auto r = radial (p);
            // Reaches 1 on the side of the bore nearest the light, whose wall blocks it, and 0 on
            // the far side.
            const auto facing = smoothStep (-0.3f, 0.8f, r.x * towardsLight.x + r.y * towardsLight.y);
            const auto nearWall = smoothStep (bore - 4.0f, bore, p.distance);
            // The empty braces are black, and the coverage acts as opacity: at the wall it runs
            // from 0.2 on the far side to 0.65 towards the light, fading out over four pixels
            // inwards.
            return Fragment { {}, (0.2f + 0.45f * facing) * nearWall * edgeCoverage (bore - p.distance) };
        });
    }

    Fragment screwFragment (const KnobPoint& p, float angle) const
    {
        if (p.distance > bore + 1.0f)
            return {};

        const auto& metal = materials::darkAluminium();
        auto colour = shade (metal, domeNormal (p.dx, p.dy, p.distance, bore, 0.35f));
        colour = slottedSurface (metal, colour, { p.dx, p.dy }, angle, juce::jmax (1.0f, 0.12f * outer), 0.5f * outer);
        // The slot looks alike at both ends, so the dot marks the pointing one. For radius 20 the
        // slot ends at 10, the dot sits at 12.4 and the bore's edge is at 14.
        const auto dot = edgeCoverage (1.3f - std::hypot (p.along - 0.62f * outer, p.across));
        colour = mix (colour, Rgb { 0.08f, 0.08f, 0.09f }, dot);
        // Half a pixel wider than the bore, so the screw overlaps the collar's soft inner edge and
        // no ring of background shows between them.
        return { colour, edgeCoverage (bore + 0.5f - p.distance) };
    }

    KnobCanvas canvas;
    float outer, bore;
    RaisedShadow shadow;
    // Both images are painted during construction from canvas, outer and bore, so they must be
    // declared after these.
    juce::Image collar, recessShadow;
};
} // namespace

//==============================================================================
std::unique_ptr<KnobBody> makeKnobBody (KnobKind kind, juce::Point<float> centre, float radius,
                                        juce::Rectangle<int> frame)
{
    switch (kind)
    {
        case KnobKind::bakeliteSkirted:     return std::make_unique<BakeliteKnob> (centre, radius, frame, true);
        case KnobKind::bakeliteSmall:       return std::make_unique<BakeliteKnob> (centre, radius, frame, false);
        case KnobKind::bakeliteChickenHead: return std::make_unique<ChickenHeadKnob> (centre, radius, frame);
        case KnobKind::aluminium:           return std::make_unique<AluminiumKnob> (centre, radius, frame);
        // Leaves the switch for the return below, so a kind outside the list also gets a body and
        // the result is not null.
        case KnobKind::setScrew:            break;
    }

    return std::make_unique<SetScrewTrim> (centre, radius, frame);
}

std::unique_ptr<KnobBody> makeSwitchBody (Finish finish, juce::Point<float> centre, float radius,
                                          juce::Rectangle<int> frame)
{
    if (finish == Finish::vintage)
        return std::make_unique<ChickenHeadKnob> (centre, radius, frame);

    // Finishes other than vintage get the bar knob. Its disc fills the whole radius, while the
    // chicken-head's nose reaches 0.89 of the same value.
    return std::make_unique<AluminiumBarKnob> (centre, radius, frame);
}
} // namespace halvern::artwork
