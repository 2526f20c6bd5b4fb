/*
 * Draws rotary sliders by copying one cell from a film strip. A slider's proportion becomes a
 * frame number, the frame becomes a cell position, and modeFlag selects the vintage or modern
 * artwork at each paint.
 */
#include "FilmStripLookAndFeel.h"

#include <cmath>

namespace
{
// The cell of a strip of lastFrame + 1 cells at this proportion. Only a number
// within the strip may be converted; no number at all shows the knob at rest.
int stripFrame (float proportion, float lastFrame)
{
    if (! std::isfinite (proportion))
        return 0;
    // Rounding up leaves the first cell to proportions of zero or below: with lastFrame 99, 0.001
    // already gives frame 1, 0.5 gives 50 and 1.0 gives 99. Clamping comes before the cast because
    // converting an out-of-range float to int is undefined.
    return (int) juce::jlimit (0.0f, lastFrame, std::ceil (proportion * lastFrame));
}
} // namespace

int rotaryStripFrame (float proportion) { return stripFrame (proportion, 99.0f); }

// Three positions: 0 gives 0, anything above 0 up to 0.5 gives 1, and anything above 0.5 gives 2.
int switchPosition (float proportion) { return stripFrame (proportion, 2.0f); }

RotaryStripLookAndFeel::RotaryStripLookAndFeel (Pictures picturesToUse) : pictures (std::move (picturesToUse)) {}

void RotaryStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                               float proportion, float, float, juce::Slider&)
{
    const int frame = rotaryStripFrame (proportion);
    // The strip holds ten frames to a row: frame 57 is column 7 of row 5.
    const int column = frame % 10;
    const int row = (int) std::floor (frame / 10.0);

    const auto& strip = modeFlag ? pictures.vintageStrip : pictures.modernStrip;
    const auto& mask = modeFlag ? pictures.vintageMask : pictures.modernMask;
    // The mask is placed at the graphics origin, not at x and y, and the reduced clip also applies
    // to whatever is drawn later in the same graphics state.
    if (mask.isValid())
        g.reduceClipRegion (mask, juce::AffineTransform());
    // The drawing size doubles as the cell size in the strip, so a slider of any other size would
    // cut across neighbouring frames.
    g.drawImage (strip, x, y, width, height, column * width, row * height, width, height, false);
}

SwitchStripLookAndFeel::SwitchStripLookAndFeel (juce::Image vintage, RowOfPosition vintageRowOrder,
                                                juce::Image modern, RowOfPosition modernRowOrder)
    : vintageStrip (std::move (vintage)),
      modernStrip (std::move (modern)),
      vintageRows (vintageRowOrder),
      modernRows (modernRowOrder)
{
}

void SwitchStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                               float proportion, float, float, juce::Slider&)
{
    // The table turns a position into a strip row, letting each artwork stack its cells in its own
    // order: with rows 2, 1, 0, position 0 reads the third cell.
    const int row = (modeFlag ? vintageRows : modernRows)[(size_t) switchPosition (proportion)];
    g.drawImage (modeFlag ? vintageStrip : modernStrip, x, y, width, height, 0, row * height, width, height, false);
}
