#include "VUMeter.h"
#include "EmbeddedImage.h"

#include "BinaryData.h"

#include <cmath>

namespace
{
constexpr int sheetColumns = 15;
constexpr int vintageCellWidth = 361, vintageCellHeight = 155;
constexpr int vintageShownWidth = 360, vintageShownHeight = 154;
} // namespace

int vuMeterFrame (float value)
{
    // A level that is not a number, or not finite, leaves the needle at rest.
    if (! std::isfinite (value))
        return 0;

    // Every frame beyond either end of the sheet's 210 draws nothing; one past
    // each end stands for all of them, so that the conversion stays defined.
    const float frame = std::ceil (((value - 0.1f) / 1.42f + 0.0f) * 209.0f);
    return (int) juce::jlimit (-1.0f, 210.0f, frame);
}

VUMeter::VUMeter()
    : modernSheet (loadEmbeddedImage (BinaryData::vu_modern_sheet_png, BinaryData::vu_modern_sheet_pngSize)),
      vintageSheet (loadEmbeddedImage (BinaryData::vu_vintage_sheet_png, BinaryData::vu_vintage_sheet_pngSize)),
      // The clip reads nothing but the mask's alpha. Kept as one channel, each
      // paint interpolates one byte per pixel instead of four, with the same
      // arithmetic on that byte, so the clip comes out the same.
      vintageMask (loadEmbeddedImage (BinaryData::vu_vintage_mask_png, BinaryData::vu_vintage_mask_pngSize)
                       .convertedToFormat (juce::Image::SingleChannel))
{
}

void VUMeter::paint (juce::Graphics& g)
{
    const int frame = vuMeterFrame (value);
    const int column = frame % sheetColumns;
    const int row = (int) std::floor (frame / (double) sheetColumns);

    if (modeFlag)
    {
        g.reduceClipRegion (vintageMask, juce::AffineTransform());
        g.drawImage (vintageSheet, 0, 0, getWidth(), getHeight(), column * vintageCellWidth, row * vintageCellHeight,
                     vintageShownWidth, vintageShownHeight);
    }
    else
    {
        g.drawImage (modernSheet, 0, 0, getWidth(), getHeight(), column * getWidth(), row * getHeight(), getWidth(),
                     getHeight());
    }
}
