// The drop-down under the logo: where it opens, what its rows say and do, how
// it follows the pointer, and the press anywhere that closes it.
#include "EditorTestSupport.h"
#include "HalvernComponent.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
// The canvas in a window of its own, opening pages into a list instead of a browser.
struct MenuOnScreen : testing::Test
{
    // The members are complete when this runs, so the canvas is already in its window when it gets
    // its size.
    MenuOnScreen() { canvas.setBounds (0, 0, 3000, 740); }

    // The middle of a row, in the canvas's coordinates.
    juce::Point<float> row (int index) const
    {
        // Rows are 84 high and start 30 below the menu's top, so the middle of row 1 is at y 156.
        // The conversion adds the menu's position and its scale of 1.2: (65 + 156) * 1.2 = 265.2
        // in the canvas.
        return canvas.getLocalPoint (canvas.menu.get(), juce::Point<float> (150.0f, 30.0f + 84.0f * (float) index + 42.0f));
    }

    // The logo's bounds are relative to its parent but are used as canvas coordinates, which agree
    // when the header sits at the canvas's origin.
    void clickLogo() { screen.click (canvas.header.logo->getBounds().getCentre().toFloat()); }

    HalvernL470Processor processor;
    juce::Array<juce::URL> openedPages;
    HalvernComponent canvas { processor, [this] (const juce::URL& page) { openedPages.add (page); } };
    OnScreen screen { canvas };
    // Far to the right of the open menu, which ends at x 441, and below the header.
    const juce::Point<float> outside { 1500.0f, 400.0f };
};
} // namespace

TEST_F (MenuOnScreen, TheLogoClickOpensItUnderTheHeaderAndTheNextPressAnywhereClosesIt)
{
    auto& menu = *canvas.menu;
    EXPECT_FALSE (menu.isVisible());

    clickLogo();
    EXPECT_TRUE (menu.isVisible()) << "the click that opened the menu must not close it";
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (0, 65, 367, 300));
    EXPECT_EQ (menu.getTransform(), juce::AffineTransform::scale (1.2f));
    // The scale also moves the menu, since it applies to the position as well: 65 * 1.2 = 78. The
    // width of 440.4 is rounded out to 441.
    EXPECT_EQ (menu.getBoundsInParent(), juce::Rectangle<int> (0, 78, 441, 361));

    screen.press (outside);
    // Checked before the release, because the press alone has to close the menu.
    EXPECT_FALSE (menu.isVisible());
    screen.release (outside);

    // Opened twice, the desktop still holds the listener once: one press closes
    // the menu, and the next one finds nothing to skip.
    clickLogo();
    canvas.showMenu();
    screen.click (outside);
    EXPECT_FALSE (menu.isVisible());
    // Shown directly and not through showMenu, so no listener is added and the click that follows
    // must leave the menu open.
    menu.setVisible (true);
    screen.click (outside);
    EXPECT_TRUE (menu.isVisible()) << "the listener must have left the desktop";
}

TEST_F (MenuOnScreen, APressOnARowRunsItsActionAndClosesTheMenu)
{
    struct Case
    {
        int status, row;
        juce::ModifierKeys button;
        bool updateShown, manualOpened, aboutShown;
    };
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier),
        right (juce::ModifierKeys::rightButtonModifier);
    // Row 0 acts at status 2 alone; at 0 and 1 the press still closes the menu but opens nothing.
    // The last case presses About with the right button, which closes the menu without running the
    // action.
    for (const auto& c : { Case { 2, 0, left, true, false, false }, Case { 0, 0, left, false, false, false },
                           Case { 1, 0, left, false, false, false }, Case { 0, 1, left, false, true, false },
                           Case { 0, 2, left, false, false, true }, Case { 2, 2, right, false, false, false } })
    {
        SCOPED_TRACE (juce::String ("status ") + juce::String (c.status) + ", row " + juce::String (c.row));
        processor.updateStatusValue = c.status;
        settle();
        // The canvas is shared by the cases, so a dialog or page left over from one would count
        // for the next.
        canvas.updateDialog->setVisible (false);
        canvas.aboutDialog->setVisible (false);
        openedPages.clear();

        clickLogo();
        screen.press (row (c.row), c.button);
        EXPECT_FALSE (canvas.menu->isVisible());
        screen.release (row (c.row));

        EXPECT_EQ (canvas.updateDialog->isVisible(), c.updateShown);
        EXPECT_EQ (canvas.aboutDialog->isVisible(), c.aboutShown);
        // Stops the test on a wrong count, since the first entry is read next.
        ASSERT_EQ (openedPages.size(), c.manualOpened ? 1 : 0);
        if (c.manualOpened)
        {
            EXPECT_EQ (openedPages[0].toString (true), "https://" HALVERN_WEB_HOST "/manuals/halvern470");
        }
    }
}

TEST (Menu, RowZeroFollowsTheUpdateStatus)
{
    HalvernL470Processor processor;
    QVMenu menu (processor);
    int runs = 0;
    // Stands in for the action the owner would set, and counts its calls.
    menu.items[QVMenu::updateRow].action = [&runs] { ++runs; };

    struct Case
    {
        juce::var status;
        const char* text;
        bool enabled;
        int iconWidth;
    };
    // An empty status reads like 0. Status 2 is reached twice from different rows of text, so
    // text, icon and enabled state must all change back and forth.
    for (const auto& c : { Case { {}, "Network failed", false, 90 }, Case { 2, "Update now!", true, 96 },
                           Case { 1, "Up to date!", false, 90 }, Case { 2, "Update now!", true, 96 },
                           Case { 0, "Network failed", false, 90 } })
    {
        processor.updateStatusValue = c.status;
        settle();
        const auto& row = menu.items[QVMenu::updateRow];
        EXPECT_EQ (row.text, c.text);
        EXPECT_EQ (row.enabled, c.enabled) << c.text;
        EXPECT_EQ (row.image.getWidth(), c.iconWidth) << c.text;
        EXPECT_EQ (row.image.getHeight(), 75);
        ASSERT_TRUE (row.action) << "the owner's action survives a status change";
    }
    // Changing the status may keep the action but must never call it.
    EXPECT_EQ (runs, 0);

    EXPECT_EQ (menu.items[QVMenu::manualRow].text, "Manual");
    EXPECT_EQ (menu.items[QVMenu::aboutRow].text, "About");
    EXPECT_EQ (menu.items[QVMenu::manualRow].image.getBounds(), juce::Rectangle<int> (66, 75));
    EXPECT_EQ (menu.items[QVMenu::aboutRow].image.getBounds(), juce::Rectangle<int> (75, 75));
}

TEST (Menu, ThePointerHighlightsTheRowUnderIt)
{
    HalvernL470Processor processor;
    QVMenu menu (processor);
    menu.setBounds (0, 65, 367, 300);

    // y 284 lies on the last row's bottom edge: index 3, no row.
    for (const auto& [y, row] : { std::pair { 31, 0 }, std::pair { 30, -1 }, std::pair { 115, 0 }, std::pair { 116, 1 },
                                  std::pair { 200, 2 }, std::pair { 284, 3 }, std::pair { 285, -1 } })
    {
        menu.mouseMove (mouseEventAt (menu, { 150.0f, (float) y }));
        EXPECT_EQ (menu.hoveredRow(), row) << y;
    }

    menu.mouseMove (mouseEventAt (menu, { 150.0f, 200.0f }));
    // The menu is 300 high, so y 400 is below it.
    menu.mouseExit (mouseEventAt (menu, { 150.0f, 400.0f }));
    EXPECT_EQ (menu.hoveredRow(), -1);
}

TEST (Menu, DrawsTheHoveredRowBrighterAndDisabledRowsFaint)
{
    HalvernL470Processor processor;
    QVMenu menu (processor);
    menu.setBounds (0, 65, 367, 300);

    // The brightest red of a row's text: full glyph pixels, the cream ink at
    // the row's opacity over the panel's translucent grey.
    const auto textRed = [&menu] (int row) {
        const auto drawn = snapshotOf (menu);
        int brightest = 0;
        // Scans just the area of the row's text, 42 lines high; for row 1 that is y 135 to 176.
        for (int y = 51 + 84 * row; y < 93 + 84 * row; ++y)
            for (int x = 109; x < 324; ++x)
                brightest = juce::jmax (brightest, (int) drawn.getPixelAt (x, y).getRed());
        return brightest;
    };
    const auto expectedRed = [] (juce::uint8 inkAlpha) {
        const auto a = inkAlpha / 255.0, panelAlpha = 0xcc / 255.0;
        // This is the usual blend of one translucent colour over another, divided by the combined
        // opacity because getPixelAt returns colours without their alpha applied. Ink alpha 0xbf
        // gives about 204, 0x80 about 154 and 0x40 about 98, far enough apart for the tolerance of
        // 4 used below.
        return (0xfa * a + 0x22 * panelAlpha * (1.0 - a)) / (a + panelAlpha * (1.0 - a));
    };

    struct Case
    {
        int status, hoveredY, row;
        juce::uint8 inkAlpha;
    };
    // Pointer y 70 lies on row 0 and y 160 on row 1. At status 0 row 0 is disabled and stays at
    // 0x40 even under the pointer.
    for (const auto& c : { Case { 2, 70, 0, 0xbf }, Case { 2, 160, 0, 0x80 }, Case { 2, 160, 1, 0xbf },
                           Case { 0, 70, 0, 0x40 }, Case { 0, 70, 2, 0x80 } })
    {
        processor.updateStatusValue = c.status;
        settle();
        menu.mouseMove (mouseEventAt (menu, { 150.0f, (float) c.hoveredY }));
        EXPECT_NEAR (textRed (c.row), expectedRed (c.inkAlpha), 4.0) << c.status << " " << c.hoveredY << " " << c.row;
    }

    const auto drawn = snapshotOf (menu);
    EXPECT_EQ (drawn.getPixelAt (8, 150).getAlpha(), 0xcc);
    // The image stores colours multiplied by their alpha, so reading one back can be off by one
    // step.
    EXPECT_NEAR (drawn.getPixelAt (8, 150).getRed(), 0x22, 1);
    EXPECT_EQ (drawn.getPixelAt (0, 0).getAlpha(), 0) << "rounded corners";
}
