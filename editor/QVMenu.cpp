/*
 * Draws the menu rows and turns mouse positions into a hovered row, which a left press then
 * activates. Both painting and hit-testing count rows down from the same top inset and margin, so
 * a change to one needs the other. The update row is rebuilt whenever the shared status changes,
 * while the other rows keep their content.
 */
#include "QVMenu.h"
#include "EmbeddedFonts.h"
#include "EmbeddedImage.h"
#include "HalvernL470Processor.h"

#include "BinaryData.h"

namespace
{
constexpr int updateAvailable = 2, upToDate = 1;
const juce::Colour panelColour { 0xcc222222 };
const juce::Colour rowInk { 0xfffaf2e3 };

juce::Image plainUpdateIcon() { return loadEmbeddedImage (BinaryData::menu_update_png, BinaryData::menu_update_pngSize); }
} // namespace

QVMenu::QVMenu (HalvernL470Processor& processorToUse) : processor (&processorToUse)
{
    mouseListener = std::make_unique<GlobalMouseListener<QVMenu>> (*this);

    // The order of these pushes must match the Row enum, because valueChanged finds its row by
    // updateRow.
    items.push_back ({ plainUpdateIcon(), "Network failed", {}, false });
    items.push_back (
        { loadEmbeddedImage (BinaryData::menu_manual_png, BinaryData::menu_manual_pngSize), "Manual", {}, true });
    items.push_back (
        { loadEmbeddedImage (BinaryData::menu_about_png, BinaryData::menu_about_pngSize), "About", {}, true });

    font = juce::Font (interMediumTypeface()).withHeight ((float) fontHeight);

    updateStatus.referTo (processor->updateStatusValue);
    updateStatus.addListener (this);
    // Adding a listener does not report the current status, so the first row is brought up to date
    // here. Passing updateStatus itself satisfies the same-source check.
    valueChanged (updateStatus);
}

QVMenu::~QVMenu() { updateStatus.removeListener (this); }

void QVMenu::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (updateStatus))
        return;

    auto& row = items[updateRow];
    switch ((int) updateStatus.getValue())
    {
        case updateAvailable:
            // The row is replaced as a whole, so the action set by the owner is carried over;
            // otherwise the first status change would lose it.
            row = { loadEmbeddedImage (BinaryData::update_badge_png, BinaryData::update_badge_pngSize), "Update now!",
                    row.action, true };
            break;
        case upToDate: row = { plainUpdateIcon(), "Up to date!", row.action, false }; break;
        default: row = { plainUpdateIcon(), "Network failed", row.action, false }; break;
    }
    repaint();
}

juce::Colour QVMenu::rowColour (int row) const
{
    if (! items[(size_t) row].enabled)
        return rowInk.withAlpha (0.25f);
    return rowInk.withAlpha (row == hoverIndex ? 0.75f : 0.5f);
}

void QVMenu::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) topInset);

    auto rows = getLocalBounds();
    rows.removeFromTop ((int) topInset);
    rows = rows.reduced ((int) marginX, (int) marginY);

    for (int i = 0; i < (int) items.size(); ++i)
    {
        auto inner = rows.removeFromTop ((int) rowHeight).reduced ((int) rowPaddingX, (int) rowPaddingY);
        const auto colour = rowColour (i);
        const auto& item = items[(size_t) i];

        // Pictures take just the opacity, so the row's alpha is set before drawing; the text gets
        // the full colour afterwards.
        g.setOpacity (colour.getFloatAlpha());
        g.drawImage (item.image, inner.removeFromLeft (inner.getHeight()).toFloat(), juce::RectanglePlacement::centred);

        inner.removeFromLeft ((int) rowPaddingX);
        g.setFont (font);
        g.setColour (colour);
        g.drawText (item.text, inner.toFloat(), juce::Justification::verticallyCentred, true);
    }
}

void QVMenu::setHoverIndex (int index)
{
    // Mouse moves arrive in quick succession, so a repaint is requested only when the row changes.
    if (index == hoverIndex)
        return;
    hoverIndex = index;
    repaint();
}

void QVMenu::mouseMove (const juce::MouseEvent& event)
{
    // Only the vertical position counts. At y = 120, b is 88, and with rows 84 high that gives row
    // 1.
    const int b = (int) (event.y - topInset - marginY);
    if (b >= 0 && b <= (int) items.size() * rowHeight)
        setHoverIndex ((int) (b / rowHeight));
    else
        setHoverIndex (-1);
}

void QVMenu::mouseExit (const juce::MouseEvent&) { setHoverIndex (-1); }

void QVMenu::mouseDown (const juce::MouseEvent& event)
{
    // The press relies on the row left by the last mouse move, not on its own position, and checks
    // that index before using it.
    if (! event.mods.isLeftButtonDown() || hoverIndex < 0 || hoverIndex >= (int) items.size())
        return;

    const auto& item = items[(size_t) hoverIndex];
    if (item.enabled && item.action)
        item.action();
}
