/*
 * Supplies the painting tools for the pictures: pixel blending, soft shadows, text as outlines,
 * dial markings, frame sheets and feathered masks. A shadow is a single-channel coverage mask,
 * blurred by repeated box passes and then used as a stencil for black. Text becomes a path before
 * it is filled, so its ink can be measured and placed. The typefaces sit in one shared store, so
 * Fonts::load must succeed before anything with lettering is drawn. Sheets hold equal cells row by
 * row, and a check throws when a frame disturbs its cell's border.
 */
#include "Drawing.h"

#include <stdexcept>
#include <vector>

namespace halvern::artwork
{
//==============================================================================
juce::Path circlePath (juce::Point<float> centre, float radius)
{
    juce::Path path;
    path.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    return path;
}

// Scales (dx, dy) to the length sin (tilt) and sets cos (tilt) as the third component, which gives
// a unit vector leaning along (dx, dy). For (3, 4) and a tilt of 30 degrees in radians, s is 0.5 /
// 5 = 0.1 and the result is (0.3, 0.4, 0.866).
Vec3 tiltedNormal (float dx, float dy, float tilt)
{
    const auto length = std::sqrt (dx * dx + dy * dy);

    // A zero offset has no direction to lean in and would divide by zero below, so it gets the
    // default Vec3.
    if (length <= 0.0f)
        return {};

    const auto s = std::sin (tilt) / length;
    return { dx * s, dy * s, std::cos (tilt) };
}

// The components are clamped one by one, so a colour brighter than 1 is cut off at full and its
// hue may shift. The alpha stays separate here, whereas blendFragment multiplies it in.
juce::Colour toColour (Rgb colour, float alpha)
{
    return juce::Colour::fromFloatRGBA (juce::jlimit (0.0f, 1.0f, colour.r), juce::jlimit (0.0f, 1.0f, colour.g),
                                        juce::jlimit (0.0f, 1.0f, colour.b), juce::jlimit (0.0f, 1.0f, alpha));
}

// The pixel must belong to an ARGB image, since it is read and written as a four-byte PixelARGB.
void blendFragment (juce::uint8* pixel, const Fragment& fragment)
{
    const auto toByte = [] (float value) { return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, value) * 255.0f); };
    const auto alpha = juce::jlimit (0.0f, 1.0f, fragment.coverage);
    // PixelARGB holds colours already multiplied by alpha. A component of 0.8 at coverage 0.5 is
    // stored as 102 beside an alpha of 128.
    const juce::PixelARGB source (toByte (alpha), toByte (fragment.colour.r * alpha), toByte (fragment.colour.g * alpha),
                                  toByte (fragment.colour.b * alpha));
    reinterpret_cast<juce::PixelARGB*> (pixel)->blend (source);
}

void drawLayer (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    // Images are drawn with the opacity of the current fill, so a translucent colour set earlier
    // would otherwise fade the layer.
    g.setOpacity (1.0f);
    g.drawImageAt (image, x, y);
}

juce::Rectangle<int> pixelBounds (juce::Point<float> centre, float radius)
{
    // The extra pixel on each side leaves room for soft edges. A centre at 10 with radius 3.2
    // spans 6.8 to 13.2, which grows to 6 to 14 and then to 5 to 15.
    return juce::Rectangle<float> (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f)
        .getSmallestIntegerContainer()
        .expanded (1);
}

//==============================================================================
namespace
{
// One running-sum box pass over `count` values `stride` apart, zero outside.
void boxPass (float* values, int count, int stride, int radius, std::vector<float>& scratch)
{
    // The averages go to scratch first, because the running sum still needs the old values behind
    // the current one. The vector is passed in so that its memory is reused from line to line.
    scratch.assign ((size_t) count, 0.0f);
    const auto at = [&] (int i) { return (i >= 0 && i < count) ? values[i * stride] : 0.0f; };
    const auto scale = 1.0f / (float) (2 * radius + 1);
    auto sum = 0.0f;

    // The sum starts as the full window around index 0, with the part before the line counting as
    // zero.
    for (int i = -radius; i <= radius; ++i)
        sum += at (i);

    for (int i = 0; i < count; ++i)
    {
        scratch[(size_t) i] = sum * scale;
        // Moves the window one step by adding the value that enters and taking off the one that
        // leaves, so the cost does not grow with the radius. With radius 1, the values 9, 0, 0
        // become 3, 3, 0.
        sum += at (i + radius + 1) - at (i - radius);
    }

    for (int i = 0; i < count; ++i)
        values[i * stride] = scratch[(size_t) i];
}
} // namespace

// Approximates a Gaussian blur in place. The image keeps its size and counts as zero outside, so
// the caller must leave enough empty margin or the blur is cut off at the edge.
void blurMask (juce::Image& mask, float sigma)
{
    jassert (mask.getFormat() == juce::Image::SingleChannel);
    const auto width = mask.getWidth(), height = mask.getHeight();
    // Three box passes of radius r have a variance of r * (r + 1), and this solves that for sigma
    // squared. A sigma of 4.5 gives 4.03, so r is 4 and the variance 20 instead of 20.25. The
    // lower limit of 1 means that even a tiny sigma blurs a little.
    const auto radius = juce::jmax (1, juce::roundToInt ((std::sqrt (4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f));

    juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);
    // The work is done in floats so that rounding to bytes happens once at the end and not after
    // each pass.
    std::vector<float> values ((size_t) (width * height)), scratch;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values[(size_t) (y * width + x)] = (float) *data.getPixelPointer (x, y);

    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < height; ++y)
            boxPass (values.data() + y * width, width, 1, radius, scratch);

        // A column is the same buffer begun at x and read with a stride of one row.
        for (int x = 0; x < width; ++x)
            boxPass (values.data() + x, height, width, radius, scratch);
    }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *data.getPixelPointer (x, y) = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (values[(size_t) (y * width + x)]));
}

SoftShadow makeSoftShadow (const juce::Path& shape, float sigma, juce::Point<float> offset)
{
    // Three passes reach 3r pixels, and r exceeds sigma by less than 0.5 after rounding, so for a
    // sigma of at least a third of a pixel this margin holds the whole blur.
    const auto area = shape.getBounds().translated (offset.x, offset.y).expanded (3.0f * sigma + 2.0f).getSmallestIntegerContainer();
    SoftShadow shadow { juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true),
                        area.getPosition() };
    {
        juce::Graphics g (shadow.mask);
        g.setColour (juce::Colours::white);
        // Moves the shape into the mask's own coordinates. The origin is a whole pixel, so any
        // fraction in the offset is kept here in the antialiased edge.
        g.fillPath (shape, juce::AffineTransform::translation (offset - area.getPosition().toFloat()));
    }
    blurMask (shadow.mask, sigma);
    return shadow;
}

// The coverage must be a single-channel image with its own margin, as the mask is not enlarged.
// The blur works on a copy, so the caller's image is unchanged.
SoftShadow makeSoftShadow (const juce::Image& coverage, float sigma, juce::Point<int> offset)
{
    SoftShadow shadow { coverage.createCopy(), offset };
    blurMask (shadow.mask, sigma);
    return shadow;
}

void drawSoftShadow (juce::Graphics& g, const SoftShadow& shadow, float opacity)
{
    g.setColour (juce::Colours::black.withAlpha (opacity));
    // The last argument makes the mask act as a stencil for the current colour instead of being
    // drawn as a picture.
    g.drawImageAt (shadow.mask, shadow.origin.x, shadow.origin.y, true);
}

namespace
{
float wideShadowSigma (float height) { return 0.45f * height; }
float contactShadowSigma (float height) { return 0.1f * height + 0.6f; }
juce::Point<float> wideShadowOffset (float height) { return shadowDirection() * (0.8f * height); }
juce::Point<float> contactShadowOffset (float height) { return shadowDirection() * (0.15f * height); }
} // namespace

RaisedShadow::RaisedShadow (const juce::Path& outline, float height)
    : wide (makeSoftShadow (outline, wideShadowSigma (height), wideShadowOffset (height))),
      contact (makeSoftShadow (outline, contactShadowSigma (height), contactShadowOffset (height)))
{
}

// An image mask is placed on whole pixels, so its offsets are rounded, unlike those of the path
// version.
RaisedShadow::RaisedShadow (const juce::Image& coverage, float height)
    : wide (makeSoftShadow (coverage, wideShadowSigma (height), wideShadowOffset (height).roundToInt())),
      contact (makeSoftShadow (coverage, contactShadowSigma (height), contactShadowOffset (height).roundToInt()))
{
}

// The two layers add up by covering, not by summing: where both masks are full and opacity is 1,
// 0.5 * 0.45 = 0.225 of the background remains.
void RaisedShadow::draw (juce::Graphics& g, float opacity) const
{
    drawSoftShadow (g, wide, 0.5f * opacity);
    drawSoftShadow (g, contact, 0.55f * opacity);
}

//==============================================================================
namespace
{
struct FontStore
{
    juce::Typeface::Ptr medium, light;
};

FontStore& fontStore()
{
    static FontStore store;
    return store;
}

juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return nullptr;

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    // A typeface without a name is treated as a failed load, just like a null one.
    return (typeface != nullptr && typeface->getName().isNotEmpty()) ? typeface : nullptr;
}

// Reads every glyph a picture may ask for, with its kerning.
void readAllGlyphs (const juce::Typeface::Ptr& typeface)
{
    juce::String characters;

    for (juce::juce_wchar c = 32; c < 127; ++c)
        characters << juce::String::charToString (c);

    // Written as UTF-8 bytes so that the text does not depend on the encoding the source is
    // compiled with.
    characters << juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92\xe2\x80\x93\xc2\xb7"));   // minus, dash, dot
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (typeface).withHeight (20.0f), characters, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
}

juce::Path rawTextOutline (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}
} // namespace

// Both typefaces must load for this to succeed. After a failure the store may still hold one of
// them, until the next load or release.
bool Fonts::load (const juce::File& folder)
{
    auto& store = fontStore();
    store.medium = loadTypeface (folder.getChildFile ("Inter-Medium.otf"));
    store.light = loadTypeface (folder.getChildFile ("Inter-Light.otf"));

    if (store.medium == nullptr || store.light == nullptr)
        return false;

    readAllGlyphs (store.medium);
    readAllGlyphs (store.light);
    return true;
}

void Fonts::release()
{
    // The store is a static that lasts until the program exits, so its references to the typefaces
    // have to be dropped by hand. Fonts::medium and Fonts::light have no typeface to use after
    // this.
    fontStore() = {};
}

juce::Font Fonts::medium (float height) { return juce::Font (fontStore().medium).withHeight (height); }
juce::Font Fonts::light (float height) { return juce::Font (fontStore().light).withHeight (height); }

// Centres the text across by its ink, but up and down by the height of a capital H. Words with and
// without descenders thus share a baseline: with capitals 20 high and a centre at y 26, it lies at
// 36.
juce::Path textOutline (const juce::String& text, const juce::Font& font, juce::Point<float> centre)
{
    auto outline = rawTextOutline (text, font);
    const auto capHeight = rawTextOutline ("H", font).getBounds().getHeight();
    const auto ink = outline.getBounds();
    outline.applyTransform (juce::AffineTransform::translation (centre.x - ink.getCentreX(), centre.y + capHeight * 0.5f));
    return outline;
}

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
               juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (textOutline (text, font, centre));
}

void drawTextOutside (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
                      float angle, float radius, juce::Colour colour)
{
    // The outline is centred on the origin, so the translation below can place it directly.
    const auto outline = textOutline (text, font, {});
    const auto ink = outline.getBounds();
    // How far the ink reaches back towards the centre from its own middle.
    const auto reach = std::abs (std::sin (angle)) * ink.getWidth() * 0.5f + std::abs (std::cos (angle)) * ink.getHeight() * 0.5f;
    // Pushes the text out until its ink box begins at the given radius. Angles count from the
    // vertical, so ink 20 wide and 10 high reaches back 5 at the top, 10 at the side and about
    // 10.6 at 45 degrees.
    const auto position = polar (centre, radius + reach, angle);
    g.setColour (colour);
    g.fillPath (outline, juce::AffineTransform::translation (position));
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, float height,
                  juce::Colour colour)
{
    drawText (g, text, Fonts::medium (height).withExtraKerningFactor (0.14f), centre, colour);
}

//==============================================================================
void drawTickScale (juce::Graphics& g, juce::Point<float> centre, const ScaleSpec& scale, juce::Colour ink,
                    bool lightLabels)
{
    juce::Path major, minor;

    for (int i = 0; i < scale.tickCount; ++i)
    {
        // Dividing by one less than the count puts the first and last ticks on the ends of the
        // sweep, so a scale needs at least two ticks. The same holds for the labels below.
        const auto angle = sweepAngle ((float) i / (float) (scale.tickCount - 1));
        const auto isMajor = i % scale.majorEvery == 0;
        auto& path = isMajor ? major : minor;
        path.startNewSubPath (polar (centre, scale.tickInner, angle));
        path.lineTo (polar (centre, isMajor ? scale.majorOuter : scale.minorOuter, angle));
    }

    // Line width follows the label size but stops at 1.3. Labels 20 high give major ticks of 2.2
    // and minor ones of 1.54, while labels 10 high get the minimum.
    const auto majorWidth = juce::jmax (1.3f, scale.labelHeight * 0.11f);
    g.setColour (ink);
    g.strokePath (major, juce::PathStrokeType (majorWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.strokePath (minor, juce::PathStrokeType (majorWidth * 0.7f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    const auto font = lightLabels ? Fonts::light (scale.labelHeight) : Fonts::medium (scale.labelHeight);
    const auto count = scale.labels.size();

    for (int i = 0; i < count; ++i)
    {
        const auto angle = sweepAngle ((float) i / (float) (count - 1));
        drawTextOutside (g, scale.labels[i], font, centre, angle, scale.majorOuter + scale.labelGap, ink);
    }
}

void drawSwitchLegends (juce::Graphics& g, juce::Point<float> centre, const SwitchSpec& spec, juce::Colour ink)
{
    juce::Path ticks;
    // With a switch radius of 30 the ticks run from 34 to 40, and the legends begin legendGap
    // beyond that.
    const auto tickStart = spec.radius + 4.0f, tickEnd = spec.radius + 10.0f;

    for (int position = 0; position < 3; ++position)
    {
        const auto angle = switchAngle (position);
        ticks.startNewSubPath (polar (centre, tickStart, angle));
        ticks.lineTo (polar (centre, tickEnd, angle));
        drawTextOutside (g, spec.legends[(size_t) position], Fonts::medium (spec.legendHeight), centre, angle,
                         tickEnd + spec.legendGap, ink);
    }

    g.setColour (ink);
    g.strokePath (ticks, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawEngravedOutline (juce::Graphics& g, const juce::Path& outline, float width, juce::Colour shadow,
                          juce::Colour highlight)
{
    // The highlight is shifted by one line width and drawn first, so the dark line covers any
    // overlap and keeps its full width.
    const auto offset = shadowDirection() * width;
    g.setColour (highlight);
    g.strokePath (outline, juce::PathStrokeType (width), juce::AffineTransform::translation (offset.x, offset.y));
    g.setColour (shadow);
    g.strokePath (outline, juce::PathStrokeType (width));
}

//==============================================================================
juce::Image makeSheet (juce::Rectangle<int> cell, int columns, int rows, bool transparent)
{
    // The image starts cleared, which means fully transparent for ARGB and black for RGB.
    return { transparent ? juce::Image::ARGB : juce::Image::RGB, cell.getWidth() * columns, cell.getHeight() * rows,
             true };
}

namespace
{
bool edgeMatches (const juce::Image& sheet, juce::Point<int> origin, const juce::Image& backdrop, int x, int y)
{
    const auto drawn = sheet.getPixelAt (origin.x + x, origin.y + y);
    // Without a backdrop an edge pixel must be fully transparent. RGB pixels read as opaque, so a
    // sheet of that kind needs a backdrop, which is in cell coordinates and is shared by all
    // cells.
    return backdrop.isValid() ? drawn == backdrop.getPixelAt (x, y) : drawn.getAlpha() == 0;
}

bool cellEdgesMatch (const juce::Image& sheet, juce::Point<int> origin, juce::Rectangle<int> cell,
                     const juce::Image& backdrop)
{
    const auto right = cell.getWidth() - 1, bottom = cell.getHeight() - 1;

    for (int x = 0; x <= right; ++x)
        if (! edgeMatches (sheet, origin, backdrop, x, 0) || ! edgeMatches (sheet, origin, backdrop, x, bottom))
            return false;

    for (int y = 0; y <= bottom; ++y)
        if (! edgeMatches (sheet, origin, backdrop, 0, y) || ! edgeMatches (sheet, origin, backdrop, right, y))
            return false;

    return true;
}
} // namespace

// Checks the outermost ring of pixels in each cell and throws at the first frame that changes it,
// since such a frame may be clipped or spill into its neighbour. The pixels inside are not looked
// at.
void requireCellsInside (const juce::String& name, const juce::Image& sheet, juce::Rectangle<int> cell, int columns,
                         int count, const juce::Image& backdrop)
{
    for (int index = 0; index < count; ++index)
    {
        // Frames fill a row before starting the next, so with 10 columns frame 23 is in column 3
        // of row 2, both counted from 0.
        const juce::Point<int> origin { (index % columns) * cell.getWidth(), (index / columns) * cell.getHeight() };

        if (! cellEdgesMatch (sheet, origin, cell, backdrop))
            throw std::runtime_error ((name + ": frame " + juce::String (index) + " reaches the edge of its cell").toStdString());
    }
}

juce::Image cropOf (const juce::Image& picture, juce::Rectangle<int> area)
{
    // A clipped image shares its pixels with the original. The copy gives the crop its own, so
    // later drawing on either leaves the other alone.
    return picture.getClippedImage (area).createCopy();
}

juce::Image makeSoftMask (int width, int height, float inset, float cornerRadius, float feather)
{
    juce::Image mask (juce::Image::ARGB, width, height, true);
    // Half the size of the fully opaque part. A width of 100 with inset 4 and feather 6 gives 40,
    // so the mask is opaque from x 10 to 90 and has faded out at 4 and 96.
    const auto halfWidth = (float) width * 0.5f - inset - feather;
    const auto halfHeight = (float) height * 0.5f - inset - feather;
    // A corner larger than half a side would turn the straight part negative, so it is limited to
    // the smaller half.
    const auto corner = juce::jmin (cornerRadius, halfWidth, halfHeight);

    paintPixels (mask, mask.getBounds(), [&] (float x, float y)
    {
        // Distance outside the opaque rounded rectangle.
        const auto qx = std::abs (x - (float) width * 0.5f) - (halfWidth - corner);
        const auto qy = std::abs (y - (float) height * 0.5f) - (halfHeight - corner);
        // The first term measures the distance past the corner centres, and the second goes
        // negative within them. Taking off the corner radius makes the result zero on the outline
        // and negative inside it, where coverage stays full.
        const auto outside = std::hypot (juce::jmax (qx, 0.0f), juce::jmax (qy, 0.0f))
                             + juce::jmin (juce::jmax (qx, qy), 0.0f) - corner;
        return Fragment { { 1.0f, 1.0f, 1.0f }, 1.0f - smoothStep (0.0f, feather, outside) };
    });
    return mask;
}
} // namespace halvern::artwork
