// Drawing helpers shared by every picture: geometry, light and materials,
// per-pixel surfaces, soft shadows, text, printed scales, panel materials,
// hardware (screws, lamps) and knob bodies. Drawing.cpp holds the general
// ones, Materials.cpp the light, noise and panel surfaces, Hardware.cpp the
// screws and lamps, KnobBodies.cpp the knobs.
#pragma once

#include "Layout.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace halvern::artwork
{
//==============================================================================
// Geometry

// The point at `radius` from `centre` in the direction `angle`, in radians
// clockwise from straight up.
inline juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Path circlePath (juce::Point<float> centre, float radius);

inline float smoothStep (float edge0, float edge1, float x)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel whose centre lies `inside` pixels within an edge.
inline float edgeCoverage (float inside) { return juce::jlimit (0.0f, 1.0f, inside + 0.5f); }

struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 1.0f;
};

inline float dot (Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 normalised (Vec3 v)
{
    const auto length = std::sqrt (dot (v, v));
    return { v.x / length, v.y / length, v.z / length };
}

// The normal of a surface that leans by `tilt` radians towards the in-plane
// direction (dx, dy), which need not be of unit length.
Vec3 tiltedNormal (float dx, float dy, float tilt);

// A rounded ring between inner and outer radius: its inner half faces the
// centre, its outer half faces away.
inline Vec3 ringNormal (float dx, float dy, float distance, float inner, float outer, float steepness)
{
    const auto across = (distance - inner) / (outer - inner);
    return tiltedNormal (dx, dy, (across - 0.5f) * 2.0f * steepness);
}

// A domed cap, nearly flat at the middle and falling away towards its rim.
inline Vec3 domeNormal (float dx, float dy, float distance, float radius, float curvature)
{
    const auto t = juce::jmin (distance / radius, 1.0f);
    return tiltedNormal (dx, dy, curvature * t * t);
}

//==============================================================================
// Colour in floating point, 0..1 per channel

struct Rgb
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

inline Rgb operator+ (Rgb a, Rgb b) { return { a.r + b.r, a.g + b.g, a.b + b.b }; }
inline Rgb operator* (Rgb a, float k) { return { a.r * k, a.g * k, a.b * k }; }
inline Rgb operator* (Rgb a, Rgb b) { return { a.r * b.r, a.g * b.g, a.b * b.b }; }
inline Rgb mix (Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

juce::Colour toColour (Rgb colour, float alpha = 1.0f);

//==============================================================================
// Light and materials. The light falls from the top left, above the panel.

Vec3 lightDirection();

// The direction a raised part's shadow falls in, on the panel's plane.
juce::Point<float> shadowDirection();

struct Material
{
    Rgb albedo;
    float ambient = 0.5f, diffuse = 0.5f;
    float specular = 0.0f, shininess = 1.0f;   // sharp highlight
    float gloss = 0.0f, glossShininess = 1.0f; // broad sheen
    float reflection = 0.0f;                   // bright sky above, dark room below
};

Rgb shade (const Material& material, Vec3 normal, Rgb albedo);
inline Rgb shade (const Material& material, Vec3 normal) { return shade (material, normal, material.albedo); }

// Highlight of a surface finely grooved along `tangent` (spun or brushed metal).
float anisotropicHighlight (Vec3 tangent, float shininess);

namespace materials
{
const Material& bakelite();
const Material& ivoryPaint();
const Material& aluminium();
const Material& darkAluminium();
const Material& chrome();
} // namespace materials

//==============================================================================
// Per-pixel surfaces

struct Fragment
{
    Rgb colour;
    float coverage = 0.0f;
};

// Blends a fragment over one pixel of a premultiplied ARGB image.
void blendFragment (juce::uint8* pixel, const Fragment& fragment);

// Calls shader (x, y) at the centre of every pixel of `area` and blends what it
// returns over the ARGB `image`.
template <typename Shader>
void paintPixels (juce::Image& image, juce::Rectangle<int> area, Shader&& shader)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    area = area.getIntersection (image.getBounds());

    if (area.isEmpty())
        return;

    juce::Image::BitmapData data (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                  juce::Image::BitmapData::readWrite);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        const auto centreY = (float) (area.getY() + y) + 0.5f;

        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto fragment = shader ((float) (area.getX() + x) + 0.5f, centreY);

            if (fragment.coverage > 0.0f)
                blendFragment (data.getPixelPointer (x, y), fragment);
        }
    }
}

// The editor's line art: light cream with a red accent.
const juce::Colour lineArtCream { 0xfffaf3e3 }, lineArtRed { 0xffc8322a };

// A picture drawn by `draw` on transparency.
template <typename Draw>
juce::Image drawOnTransparency (int width, int height, Draw&& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// Draws an image at full opacity: Graphics would otherwise apply the opacity
// of whatever colour was set last.
void drawLayer (juce::Graphics& g, const juce::Image& image, int x = 0, int y = 0);

// The square of pixels around a circle.
juce::Rectangle<int> pixelBounds (juce::Point<float> centre, float radius);

// Paints the pixels within `radius` of `centre` through shader (dx, dy), which
// gets each pixel centre's offset from `centre`, and draws them with `g`.
template <typename Shader>
void paintAround (juce::Graphics& g, juce::Point<float> centre, float radius, Shader&& shader)
{
    const auto area = pixelBounds (centre, radius);
    juce::Image layer (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    const auto offset = area.getPosition().toFloat() - centre;
    paintPixels (layer, layer.getBounds(), [&] (float x, float y) { return shader (x + offset.x, y + offset.y); });
    drawLayer (g, layer, area.getX(), area.getY());
}

//==============================================================================
// Noise, deterministic for a seed

float hashNoise (int x, int y, juce::uint32 seed);              // -1..1, per lattice point
float valueNoise (float x, float y, juce::uint32 seed);         // -1..1, smooth
float fractalNoise (float x, float y, juce::uint32 seed, int octaves);

//==============================================================================
// Blur and shadows

// Blurs a single-channel image with three box passes, close to a Gaussian of
// the given standard deviation.
void blurMask (juce::Image& mask, float sigma);

struct SoftShadow
{
    juce::Image mask;              // single channel
    juce::Point<int> origin;       // of the mask, in the coordinates the shape was in
};

// The blurred shape, displaced by `offset`.
SoftShadow makeSoftShadow (const juce::Path& shape, float sigma, juce::Point<float> offset);

// The same from a single-channel coverage image with room round the shape.
SoftShadow makeSoftShadow (const juce::Image& coverage, float sigma, juce::Point<int> offset);

// Draws the shadow as black of the given opacity, always on whole pixels so
// that it comes out the same wherever it is drawn.
void drawSoftShadow (juce::Graphics& g, const SoftShadow& shadow, float opacity);

// The usual pair under a raised part: a wide soft shadow and a tight contact
// shadow, both falling to the bottom right. `height` is how far the part
// stands off the surface, in pixels.
struct RaisedShadow
{
    RaisedShadow (const juce::Path& outline, float height);
    RaisedShadow (const juce::Image& coverage, float height);
    void draw (juce::Graphics& g, float opacity = 1.0f) const;

    SoftShadow wide, contact;
};

//==============================================================================
// Text, drawn as outlines of Inter

class Fonts
{
public:
    // Loads Inter Medium and Light from `folder` and reads every glyph the
    // pictures use, so that drawing text later only reads shared data.
    static bool load (const juce::File& folder);
    static void release();

    static juce::Font medium (float height);
    static juce::Font light (float height);
};

// The outline of `text`, visually centred on `centre`.
juce::Path textOutline (const juce::String& text, const juce::Font& font, juce::Point<float> centre);

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
               juce::Colour colour);

// Text in the direction `angle` from `centre`, its ink just clear of `radius`.
void drawTextOutside (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
                      float angle, float radius, juce::Colour colour);

// Spaced capitals under a control.
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, float height,
                  juce::Colour colour);

//==============================================================================
// Print on the panels

void drawTickScale (juce::Graphics& g, juce::Point<float> centre, const ScaleSpec& scale, juce::Colour ink,
                    bool lightLabels);
void drawSwitchLegends (juce::Graphics& g, juce::Point<float> centre, const SwitchSpec& spec, juce::Colour ink);

// A thin groove cut into the plate: its upper wall in shadow, its lower one lit.
void drawEngravedOutline (juce::Graphics& g, const juce::Path& outline, float width, juce::Colour shadow,
                          juce::Colour highlight);

//==============================================================================
// Panel materials (opaque RGB images)

juce::Image makeAgedEnamel (int width, int height, juce::uint32 seed);
juce::Image makeBrushedAluminium (int width, int height, juce::uint32 seed);

//==============================================================================
// Hardware

// A metal face at `offset` from its centre with a slot cut through it along
// `slotAngle`: the slot's floor is dark and its wall that faces the light lit.
Rgb slottedSurface (const Material& metal, Rgb surface, juce::Point<float> offset, float slotAngle, float halfWidth,
                    float halfLength);

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle, const Material& metal);

enum class LampStyle
{
    vintageJewel,      // amber-cream jewel in a chromed bezel
    vintageOverload,   // orange-red jewel in a chromed bezel
    modernThreshold,   // warm white behind dark glass, grey ring
    modernOverload     // red ring and pale red light, grey ring when dark
};

enum class LampParts
{
    complete,        // shadow, ring, glass and glow, as printed on the panel
    ringAndGlass,    // for a lit picture laid over the printed lamp
    glassOnly        // likewise, where the ring does not change when lit
};

// `light` runs from 0 (off) to 1 (fully lit).
void drawLamp (juce::Graphics& g, LampStyle style, juce::Point<float> centre, float radius, float light,
               LampParts parts = LampParts::complete);

// Light spilling round a lamp: full strength at innerRadius, gone at outerRadius.
void drawLampGlow (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                   juce::Colour colour, float strength);

//==============================================================================
// Knob bodies. Each is built for one frame size and centre, prepares what does
// not turn, and then draws itself at any pointer angle (radians clockwise from
// up) into a Graphics whose origin is the frame's top left.

class KnobBody
{
public:
    virtual ~KnobBody() = default;
    virtual void draw (juce::Graphics& g, float angle) = 0;
};

std::unique_ptr<KnobBody> makeKnobBody (KnobKind kind, juce::Point<float> centre, float radius,
                                        juce::Rectangle<int> frame);
std::unique_ptr<KnobBody> makeSwitchBody (Finish finish, juce::Point<float> centre, float radius,
                                          juce::Rectangle<int> frame);

//==============================================================================
// Sheets of frames

// An image of columns x rows cells, ARGB if transparent, else RGB.
juce::Image makeSheet (juce::Rectangle<int> cell, int columns, int rows, bool transparent);

// Calls drawCell (g, index) for `count` cells laid left to right, then top to
// bottom, with the origin at the cell's top left and drawing clipped to it.
template <typename DrawCell>
void forEachCell (juce::Image& sheet, juce::Rectangle<int> cell, int columns, int count, DrawCell&& drawCell)
{
    juce::Graphics g (sheet);

    for (int index = 0; index < count; ++index)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ (index % columns) * cell.getWidth(), (index / columns) * cell.getHeight() });
        g.reduceClipRegion (cell.withZeroOrigin());
        drawCell (g, index);
    }
}

// Throws if the edge pixels of any of the `count` cells differ from those of
// `backdrop` (or from transparency without one): what a cell draws must stay
// inside it, or it would show a seam where the editor lays it on the panel.
void requireCellsInside (const juce::String& name, const juce::Image& sheet, juce::Rectangle<int> cell, int columns,
                         int count, const juce::Image& backdrop);

// The part of a picture under `area`, as an image of its own.
juce::Image cropOf (const juce::Image& picture, juce::Rectangle<int> area);

// White of full opacity inside a rounded rectangle `inset` from the edges,
// fading to nothing over `feather` pixels outwards.
juce::Image makeSoftMask (int width, int height, float inset, float cornerRadius, float feather);
} // namespace halvern::artwork
