// Three-position switches: one column of cells, each row one position.
#include "Artwork.h"
#include "Drawing.h"

namespace halvern::artwork
{
Pictures renderSwitch (Finish finish, const SwitchSpec& spec)
{
    // The position in spec.bounds is dropped and its size kept, so the body's centre is measured
    // from the frame's own corner.
    const auto frame = spec.bounds.withZeroOrigin();
    const auto body = makeSwitchBody (finish, frame.toFloat().getCentre(), spec.radius, frame);
    const auto rows = (int) spec.rowPositions.size();
    auto strip = makeSheet (frame, 1, rows, true);

    forEachCell (strip, frame, 1, rows, [&] (juce::Graphics& g, int row)
    {
        // The row picks an entry of rowPositions, so the order of that list is the order of the
        // pictures down the strip.
        body->draw (g, switchAngle (spec.rowPositions[(size_t) row]));
    });

    const auto fileName = "switch_" + spec.name + "_" + finishName (finish) + ".png";
    requireCellsInside (fileName, strip, frame, 1, rows, {});
    return { { fileName, strip } };
}
} // namespace halvern::artwork
