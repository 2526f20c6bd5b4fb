// Light, surface materials, noise and the two panel materials.
#include "Drawing.h"

namespace halvern::artwork
{
//==============================================================================
Vec3 lightDirection()
{
    // Image y grows downwards, so negative x and y put the light at the upper left, and positive z
    // points from the panel towards the viewer.
    static const auto light = normalised ({ -0.45f, -0.6f, 0.66f });
    return light;
}

juce::Point<float> shadowDirection()
{
    // Exactly opposite to the light's x and y, and of length 1 (0.36 + 0.64). Multiplying by a
    // distance gives the shadow's offset: 4 gives (2.4, 3.2). If the light is turned, this must be
    // turned with it.
    return { 0.6f, 0.8f };
}

namespace
{
// The direction halfway between the light and a viewer looking straight down at the panel, (0, 0,
// 1). A surface whose normal points this way shows the strongest highlight.
Vec3 halfVector()
{
    static const auto half = [] {
        const auto light = lightDirection();
        return normalised ({ light.x, light.y, light.z + 1.0f });
    }();
    return half;
}

// A negative base with a fractional exponent would give NaN, so surfaces turned away from the
// highlight count as 0.
float power (float base, float exponent) { return std::pow (juce::jmax (0.0f, base), exponent); }
} // namespace

// Ambient and diffuse light are coloured by the albedo, while highlights and room reflection are
// added equally to all three channels and so stay white or grey. The normal must have unit length.
// The sum is not clamped here and can leave the range 0 to 1.
Rgb shade (const Material& material, Vec3 normal, Rgb albedo)
{
    const auto diffuse = juce::jmax (0.0f, dot (normal, lightDirection()));
    const auto alignment = dot (normal, halfVector());
    const auto highlight = material.specular * power (alignment, material.shininess)
                           + material.gloss * power (alignment, material.glossShininess);

    // The room: bright above and towards the light, dark below.
    const auto sky = smoothStep (-0.35f, 0.75f, -0.55f * normal.x - 0.85f * normal.y + 0.25f * normal.z);
    // sky runs from 0 to 1, so taking off 0.45 lets the reflection darken faces that look down as
    // well as brighten those that look up.
    const auto reflected = material.reflection * (sky - 0.45f);

    const auto lit = albedo * (material.ambient + material.diffuse * diffuse);
    const auto extra = highlight + reflected;
    return lit + Rgb { extra, extra, extra };
}

// Highlight for a surface with fine grooves along the tangent. The square root is the sine of the
// angle between groove and half vector, so the result is 1 where they are perpendicular and falls
// to 0 where they are parallel. The tangent must have unit length; jmax catches a rounding error
// that would make the root's argument slightly negative.
float anisotropicHighlight (Vec3 tangent, float shininess)
{
    const auto along = dot (tangent, halfVector());
    return power (std::sqrt (juce::jmax (0.0f, 1.0f - along * along)), shininess);
}

namespace materials
{
// Like the other materials, this is a function-local static: C++ builds it once, even when several
// drawing threads ask for it first at the same moment.
const Material& bakelite()
{
    static const Material m { { 0.070f, 0.060f, 0.054f }, 0.75f, 1.1f, 0.6f, 60.0f, 0.1f, 8.0f, 0.10f };
    return m;
}

const Material& ivoryPaint()
{
    static const Material m { { 0.95f, 0.93f, 0.86f }, 0.72f, 0.42f, 0.45f, 70.0f, 0.05f, 6.0f, 0.04f };
    return m;
}

const Material& aluminium()
{
    static const Material m { { 0.70f, 0.715f, 0.735f }, 0.62f, 0.45f, 0.25f, 18.0f, 0.06f, 3.0f, 0.30f };
    return m;
}

const Material& darkAluminium()
{
    static const Material m { { 0.44f, 0.45f, 0.47f }, 0.55f, 0.5f, 0.2f, 16.0f, 0.05f, 3.0f, 0.18f };
    return m;
}

const Material& chrome()
{
    static const Material m { { 0.62f, 0.63f, 0.65f }, 0.55f, 0.45f, 0.9f, 30.0f, 0.15f, 5.0f, 0.6f };
    return m;
}
} // namespace materials

//==============================================================================
namespace
{
// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be undone
// (the multipliers are odd), so different inputs never collide here. Unsigned arithmetic makes the
// overflow well defined.
juce::uint32 mixBits (juce::uint32 h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}
} // namespace

// Depends on its arguments alone and keeps no state, so a pixel gets the same value whatever
// thread or order it is drawn in. Negative coordinates are allowed, since the cast to unsigned
// wraps.
float hashNoise (int x, int y, juce::uint32 seed)
{
    const auto h = mixBits ((juce::uint32) x * 0x8da6b343U ^ mixBits ((juce::uint32) y * 0xd8163841U ^ mixBits (seed)));
    // The top 24 bits fit a float exactly. 0 gives -1, and the largest value, 16777215, gives 2 -
    // 1 = 1.
    return (float) (h >> 8) / 8388607.5f - 1.0f;
}

// Blends the hash values of the four surrounding whole-number points. The smoothed weights have no
// slope at those points, which keeps creases from showing along the grid.
float valueNoise (float x, float y, juce::uint32 seed)
{
    // floor, unlike a plain cast, also rounds negative coordinates down, so the weights stay
    // between 0 and 1.
    const auto x0 = std::floor (x), y0 = std::floor (y);
    const auto ix = (int) x0, iy = (int) y0;
    const auto sx = smoothStep (0.0f, 1.0f, x - x0), sy = smoothStep (0.0f, 1.0f, y - y0);
    const auto top = juce::jmap (sx, hashNoise (ix, iy, seed), hashNoise (ix + 1, iy, seed));
    const auto bottom = juce::jmap (sx, hashNoise (ix, iy + 1, seed), hashNoise (ix + 1, iy + 1, seed));
    return juce::jmap (sy, top, bottom);
}

// Each octave has half the strength and twice the detail of the one before. Dividing by the total
// keeps the result within -1 to 1: four octaves add up to 1.875. octaves must be at least 1, or
// the division is 0 by 0.
float fractalNoise (float x, float y, juce::uint32 seed, int octaves)
{
    auto sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;

    for (int octave = 0; octave < octaves; ++octave)
    {
        // A new seed for each octave keeps the layers from repeating the same pattern at different
        // sizes.
        sum += amplitude * valueNoise (x * frequency, y * frequency, seed + (juce::uint32) octave * 101U);
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }

    return sum / total;
}

//==============================================================================
namespace
{
template <typename ColourAt>
juce::Image makeOpaqueSurface (int width, int height, ColourAt&& colourAt)
{
    // The image is left uncleared because the loop writes every pixel. The cast to PixelRGB below
    // depends on the RGB format chosen here.
    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto colour = toColour (colourAt (x, y));
            reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y))
                ->setARGB (255, colour.getRed(), colour.getGreen(), colour.getBlue());
        }

    return image;
}

// Fine grain of one level up or down, on about half the pixels.
float grain (int x, int y, juce::uint32 seed)
{
    // The noise is spread evenly over -1 to 1, so about a quarter of the pixels go up and a
    // quarter go down, and the average tone stays put.
    const auto n = hashNoise (x, y, seed);
    return (n > 0.5f ? 1.0f : (n < -0.5f ? -1.0f : 0.0f)) / 255.0f;
}

// Distance from the nearest edge of the plate.
float edgeDistance (int x, int y, int width, int height)
{
    return (float) juce::jmin (juce::jmin (x, width - 1 - x), juce::jmin (y, height - 1 - y));
}
} // namespace

namespace
{
// Years of use: faint stains, hairline scratches and specks of dirt.
void drawWear (juce::Image& plate, juce::uint32 seed)
{
    juce::Graphics g (plate);
    // A fixed seed gives the same wear on every run. All three loops draw from this one sequence,
    // so adding or removing a call, or changing a count, moves everything that follows.
    juce::Random random ((juce::int64) seed);
    const auto width = (float) plate.getWidth(), height = (float) plate.getHeight();
    const juce::Colour grime (0xff5a4128);

    for (int i = 0; i < 7; ++i)
    {
        // Inside braces the two calls run left to right, so x always takes the first number.
        // Parentheses would leave that order to the compiler.
        const juce::Point<float> centre { random.nextFloat() * width, random.nextFloat() * height };
        const auto radius = 60.0f + 110.0f * random.nextFloat();
        // The gradient reaches zero at the radius, so the stain fades out at its sides. At the top
        // and bottom the ellipse ends at 0.8 of the radius, where only an alpha of about 0.007 is
        // left.
        g.setGradientFill ({ grime.withAlpha (0.035f), centre, grime.withAlpha (0.0f), centre.translated (radius, 0.0f), true });
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 1.6f).withCentre (centre));
    }

    for (int i = 0; i < 180; ++i)
    {
        const juce::Point<float> start { random.nextFloat() * width, random.nextFloat() * height };
        // Between 50 and 130 degrees clockwise from upright, so the scratches run more across the
        // plate than up it.
        const auto angle = juce::degreesToRadians (90.0f + 80.0f * (random.nextFloat() - 0.5f));
        const auto end = polar (start, 8.0f + 45.0f * random.nextFloat(), angle);
        g.setColour (i % 2 == 0 ? juce::Colours::white.withAlpha (0.16f) : grime.withAlpha (0.07f));
        g.drawLine ({ start, end }, 0.7f);
    }

    for (int i = 0; i < 500; ++i)
    {
        const juce::Point<float> centre { random.nextFloat() * width, random.nextFloat() * height };
        const auto radius = 0.4f + 0.7f * random.nextFloat();
        g.setColour (grime.withAlpha (0.1f + 0.15f * random.nextFloat()));
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    }
}
} // namespace

juce::Image makeAgedEnamel (int width, int height, juce::uint32 seed)
{
    const Rgb cream { 0.925f, 0.888f, 0.795f }, yellowed { 0.885f, 0.815f, 0.655f };

    auto plate = makeOpaqueSurface (width, height, [&] (int x, int y)
    {
        const auto fx = (float) x, fy = (float) y;
        const auto edge = edgeDistance (x, y, width, height);
        const auto mottle = fractalNoise (fx / 340.0f, fy / 340.0f, seed, 4);
        // Yellowing adds up to 0.22 in broad patches and up to 0.35 at the rim, so the mix never
        // goes past 0.57. The rim's share falls to about 0.13 at 70 pixels from the edge.
        const auto age = 0.22f * smoothStep (-0.4f, 0.9f, valueNoise (fx / 650.0f, fy / 650.0f, seed + 7U))
                         + 0.35f * std::exp (-edge / 70.0f);
        // From 1.015 at the top left to about 0.95 at the bottom right, in line with the light
        // direction.
        const auto light = 1.015f - 0.03f * fx / (float) width - 0.035f * fy / (float) height;
        const auto vignette = 1.0f - 0.06f * std::exp (-edge / 40.0f);
        const auto tone = light * vignette * (1.0f + 0.022f * mottle);
        const auto fine = grain (x, y, seed + 3U);
        return mix (cream, yellowed, age) * tone + Rgb { fine, fine, fine };
    });

    // The wear is painted over the finished pixels, so it must come after the surface is made.
    drawWear (plate, seed);
    return plate;
}

juce::Image makeBrushedAluminium (int width, int height, juce::uint32 seed)
{
    const Rgb silver { 0.745f, 0.758f, 0.778f };

    return makeOpaqueSurface (width, height, [&] (int x, int y)
    {
        // fy is a whole number and goes undivided into valueNoise, so no row is blended with the
        // next. Scaling it would smear the streaks vertically and lose the brushed look.
        const auto fx = (float) x, fy = (float) y;
        // Each row is its own stroke of the brush: long streaks and short ones.
        const auto streaks = 0.6f * valueNoise (fx / 260.0f, fy, seed) + 0.3f * valueNoise (fx / 45.0f, fy, seed + 1U)
                             + 0.1f * valueNoise (fx / 9.0f, fy, seed + 2U);
        // One value for the whole row, since x is fixed at 0: each line is up to 1.2 percent
        // lighter or darker.
        const auto row = hashNoise (0, y, seed + 3U);
        // A broad bright band centred at 28 percent of the width, x = 840 on a 3000 pixel panel.
        // There it adds 5.5 percent, and 1260 pixels to either side about 2 percent.
        const auto sheen = 1.0f + 0.055f * std::exp (-juce::square ((fx - 0.28f * (float) width) / (0.42f * (float) width)))
                           - 0.045f * fy / (float) height;
        const auto edge = edgeDistance (x, y, width, height);
        const auto tone = sheen * (1.0f + 0.03f * streaks + 0.012f * row) * (1.0f - 0.05f * std::exp (-edge / 30.0f));
        return silver * tone;
    });
}
} // namespace halvern::artwork
