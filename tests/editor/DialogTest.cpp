// The about and update dialogs: their box and buttons on the canvas, their
// texts, the download page, and the update dialog shown once per new version.
#include "EditorTestSupport.h"
#include "EmbeddedFonts.h"
#include "HalvernComponent.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace halvern::test;

namespace
{
// The live settings and the copy read from disk are both asked for this one key.
const char* const notificationKey = "notification_menu_show";

// Each test starts without a settings file.
struct Dialogs : testing::Test
{
    Dialogs() { renew (std::make_unique<HalvernL470Processor>()); }
    // The processor saves its settings when it goes, so it goes first.
    ~Dialogs() override { renew (nullptr); }

    // The argument is built before the body runs, so the next processor already exists when the
    // old one goes and the folder is deleted. Passing nullptr only clears up.
    void renew (std::unique_ptr<HalvernL470Processor> next)
    {
        processor.reset();
        dataFolder.deleteRecursively();
        processor = std::move (next);
    }

    // Looks the file up through the current processor on each call, so it follows renew().
    SettingsFile& settings() { return *processor->settings.getCommonSettings (true); }

    // What the settings file on disk holds under the key, or nothing.
    std::optional<bool> storedNotification()
    {
        // A new PropertiesFile loads from disk, so a value the processor holds but has not saved
        // yet does not show here.
        juce::PropertiesFile onDisk (HalvernL470Processor::settingsOptions());
        // Keeps a missing key apart from a stored false.
        if (! onDisk.containsKey (notificationKey))
            return std::nullopt;
        return onDisk.getBoolValue (notificationKey);
    }

    std::unique_ptr<HalvernL470Processor> processor;
    juce::Array<juce::URL> openedPages;
    // Notes each page in place of opening a browser, so tests can check what would have been
    // opened.
    BrowserLauncher recordPage = [this] (const juce::URL& page) { openedPages.add (page); };
};

// Black has no red however strongly it dims, so any red at all means the box and not the backdrop.
bool isRed (juce::Colour colour) { return colour.getRed() > 0; }
} // namespace

TEST_F (Dialogs, BothDimTheCanvasAndDrawTheirBoxInTheMiddle)
{
    HalvernComponent canvas (*processor, recordPage);
    canvas.setBounds (0, 0, 3000, 740);
    // A JUCE component starts hidden, and getComponentAt finds nothing in a hidden one.
    canvas.setVisible (true);

    for (QVModal* dialog : std::initializer_list<QVModal*> { canvas.aboutDialog.get(), canvas.updateDialog.get() })
    {
        EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 3000, 740));
        // The box is centred on x 1500 with its left edge at 1125, so its right edge is at 1875.
        // The button ends at 1785 + 45 = 1830, 45 short of it, and 174 is likewise 45 below the
        // top at 129.
        EXPECT_EQ (dialog->closeButton->getBounds(), juce::Rectangle<int> (1785, 174, 45, 45));
        EXPECT_TRUE (dialog->isAlwaysOnTop());

        // The box's grey starts at x 1125 and y 129; round it only the dimmed black.
        const auto drawn = snapshotOf (*dialog);
        // The samples keep a little to either side of the edge, so a blended edge pixel cannot
        // decide the result.
        EXPECT_TRUE (isRed (drawn.getPixelAt (1126, 370)));
        EXPECT_FALSE (isRed (drawn.getPixelAt (1123, 370)));
        EXPECT_TRUE (isRed (drawn.getPixelAt (1500, 130)));
        EXPECT_FALSE (isRed (drawn.getPixelAt (1500, 127)));
        // This column and this row are both inside the box's straight edges, so only the rounding
        // can leave the point dark.
        EXPECT_FALSE (isRed (drawn.getPixelAt (1126, 131))) << "rounded corner";
        // 0x66 is 102 of 255: the backdrop must be at least 40 percent opaque far from the box.
        EXPECT_GE (drawn.getPixelAt (10, 10).getAlpha(), 0x66);

        // While shown it takes every press on the canvas, inside the box or not.
        dialog->setVisible (true);
        // Getting the dialog itself back means that neither the canvas parts below it nor a child
        // of its own is hit. At y 400 the points stay clear of the update dialog's button, which
        // starts at y 480.
        EXPECT_EQ (canvas.getComponentAt (100, 400), dialog);
        EXPECT_EQ (canvas.getComponentAt (1500, 400), dialog);
        dialog->setVisible (false);
    }
}

TEST_F (Dialogs, TheCanvasStacksTheMenuUnderTheHeaderAndTheDialogsOnTop)
{
    HalvernComponent canvas (*processor, recordPage);
    // JUCE keeps children back to front: index 0 is painted first, and the last child is the first
    // to be hit.
    const juce::Array<juce::Component*> bottomToTop { &canvas.editor, &canvas.footer, canvas.menu.get(), &canvas.header,
                                                      canvas.aboutDialog.get(), canvas.updateDialog.get() };
    // Stops here on a different count, as the positions compared below would no longer correspond.
    ASSERT_EQ (canvas.getNumChildComponents(), bottomToTop.size());
    for (int i = 0; i < bottomToTop.size(); ++i)
        EXPECT_EQ (canvas.getChildComponent (i), bottomToTop[i]) << i;
}

TEST_F (Dialogs, TheDialogsButtonStylesFollowTheirTable)
{
    QVAboutModal dialog;
    struct Case
    {
        int style;
        juce::uint32 off, on, text, outline;
    };
    // Colours are written alpha first. Style 3 is clear until it is on, and its outline is the
    // cream at 0xb2, 178 of 255 or about 70 percent.
    for (const auto& c : { Case { 1, 0xfffaf3e3, 0xffa6a297, 0xff222222, 0xff222222 },
                           Case { 2, 0xffaa594f, 0xffaa594f, 0xff222222, 0xff222222 },
                           Case { 3, 0x00000000, 0xfffaf3e3, 0xfffaf3e3, 0xb2faf3e3 } })
    {
        // Declared inside the loop so that each button goes before the dialog, which is its parent
        // and its look and feel.
        std::unique_ptr<juce::TextButton> button;
        dialog.createTextButton (button, "Go", c.style);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getParentComponent(), &dialog);
        EXPECT_EQ (&button->getLookAndFeel(), &dialog);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (c.off)) << c.style;
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (c.on)) << c.style;
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (c.text)) << c.style;
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (c.text)) << c.style;
        EXPECT_EQ (button->findColour (juce::ComboBox::outlineColourId), juce::Colour (c.outline)) << c.style;
    }
}

TEST_F (Dialogs, BuildingADialogMakesInterMediumTheEditorsTypeface)
{
    QVHeader header (*processor);
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    const auto defaultFace = [&defaults] { return defaults.getTypefaceForFont (juce::Font (20.0f)); };
    // The header has made Light the default by now, so the Medium found below can only come from
    // building the dialog.
    EXPECT_EQ (defaultFace(), interLightTypeface());
    QVAboutModal dialog;
    EXPECT_EQ (defaultFace(), interMediumTypeface());
}

TEST_F (Dialogs, TheAboutDialogNamesTheProductWithoutTheMakersPrefix)
{
    // The version is spelled out, so a new product version means changing this line and the "Your
    // version" text in the update dialog's test.
    EXPECT_EQ (QVAboutModal::productLine(), "Halvern 470 Levelwright v1.0.3");
}

TEST_F (Dialogs, TheAboutTextIsDrawnInTheEmbeddedInterBold)
{
    const auto face = QVAboutModal::productLineFont().getTypefacePtr();
    EXPECT_EQ (face->getName(), "Inter");
    EXPECT_EQ (face->getStyle(), "Bold");
    // The very same typeface object is required only when this flag is false. Otherwise the name,
    // the style and the pixel comparison below have to do.
    if (! fontLookupFindsEmbeddedFaces)
    {
        EXPECT_EQ (face, interBoldTypeface()); // even where the system has an Inter Bold of its own
    }

    // The letters are the embedded face's, not a system font's.
    QVAboutModal dialog;
    dialog.setBounds (0, 0, 3000, 740);
    const juce::Rectangle<int> line (0, 450, 3000, 36);
    // Both images start cleared, so pixels that neither drawing touches compare equal.
    juce::Image drawn (juce::Image::ARGB, 3000, 740, true), expected (juce::Image::ARGB, 3000, 740, true);
    {
        juce::Graphics g (drawn);
        dialog.paint (g);
    }
    {
        juce::Graphics g (expected);
        // The qualified call runs the base class's painting alone, giving the backdrop and box
        // without the about text, which is then added by hand.
        dialog.QVModal::paint (g);
        g.setColour (dialog.textColour);
        // Turns the box height into a text height: a box 481 high gives 481 * 0.035 / 0.65 = 25.9,
        // which is 0.035 of the 740 high canvas.
        g.setFont (juce::Font (interBoldTypeface()).withHeight ((float) (dialog.getDialogHeight() * 0.035 / 0.65)));
        g.drawText (QVAboutModal::productLine(), line, juce::Justification::centred, true);
    }
    EXPECT_EQ (differingPixels (drawn, expected, line), 0);
}

TEST_F (Dialogs, TheUpdateDialogShowsBothVersionsAndOpensTheDownloadPage)
{
    QVUpdateModal dialog ([] { return juce::String ("1.0.4"); }, [] {}, recordPage);
    dialog.setBounds (0, 0, 3000, 740);
    dialog.setVisible (true);

    juce::StringArray lines;
    // addLines keeps empty lines, so the blank line after the heading is an entry of its own.
    lines.addLines (dialog.message());
    EXPECT_EQ (lines, juce::StringArray ("An update is available!", "", "Latest version: 1.0.4", "Your version: 1.0.3"));

    auto& button = *dialog.updateButton;
    EXPECT_EQ (button.getButtonText(), "Update Now");
    // Centred on the canvas to within half a unit: 1318 + 365 / 2 = 1500.5.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (1318, 480, 365, 48));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), dialog.textColour);

    // Cream face, dark outline 4 units thick inside the rounded edge.
    const auto face = snapshotOf (button);
    // The face is drawn with 0.9 of the saturation of the colour set on the button, so comparing
    // with textColour itself would fail.
    EXPECT_EQ (face.getPixelAt (180, 24), dialog.textColour.withMultipliedSaturation (0.9f));
    EXPECT_EQ (face.getPixelAt (180, 2), juce::Colour (0xff222222));

    // triggerClick only posts the click; it happens while settle() runs the message loop.
    button.triggerClick();
    settle();
    ASSERT_EQ (openedPages.size(), 1);
    EXPECT_EQ (openedPages[0].toString (true), "https://" HALVERN_WEB_HOST "/downloads");
    EXPECT_TRUE (openedPages[0].toString (true).startsWith ("https://"));
    EXPECT_TRUE (dialog.isVisible());
}

TEST_F (Dialogs, CloseButtonsHideTheDialogsAndOnlyTheUpdateDialogClearsItsNotification)
{
    HalvernComponent canvas (*processor, recordPage);
    canvas.setBounds (0, 0, 3000, 740);
    settings().setValue (notificationKey, true);

    // Set after the canvas was built, so the text is right only if the dialog asks for the version
    // later than that.
    processor->updateManager->latestVersion = "1.0.4";
    canvas.header.updateButton->triggerClick();
    settle();
    ASSERT_TRUE (canvas.updateDialog->isVisible());
    EXPECT_TRUE (canvas.updateDialog->message().contains ("Latest version: 1.0.4"));

    canvas.aboutDialog->setVisible (true);
    canvas.aboutDialog->closeButton->triggerClick();
    settle();
    EXPECT_FALSE (canvas.aboutDialog->isVisible());
    // A missing key reads as false here, so this also fails if closing the about dialog removed
    // the setting.
    EXPECT_TRUE (settings().getBoolValue (notificationKey));

    canvas.updateDialog->closeButton->triggerClick();
    settle();
    EXPECT_FALSE (canvas.updateDialog->isVisible());
    // With true as the fallback a missing key fails too: false must really have been stored.
    EXPECT_FALSE (settings().getBoolValue (notificationKey, true));
    EXPECT_EQ (storedNotification(), std::optional<bool> (false)) << "written at once";
}

// The update check writes the setting true when it first finds another
// version, then sets the status; the dialog shows once for that version.
TEST_F (Dialogs, TheUpdateDialogShowsItselfOncePerNewVersion)
{
    struct Case
    {
        const char* what;
        juce::var settingAtBuild, statusAtBuild; // void: absent, no answer
        juce::var settingLater, statusLater;     // void: untouched
        bool shown, settingAfter, shownOnReopening;
    };
    const juce::var none;
    // In these rows a dialog shown with status 2 leaves the setting false and stays away on
    // reopening. Shown with status 0 it leaves the setting true and comes back.
    for (const auto& c : {
             Case { "found while the window is open", none, 0, true, 2, true, false, false },
             Case { "found before the window was built", true, 2, none, none, true, false, false },
             Case { "pending from before; then up to date", true, 0, false, 1, false, false, false },
             Case { "pending from before; the check fails", true, 0, none, none, true, true, true },
             Case { "a status of 0 arriving changes nothing", none, none, true, 0, false, true, true },
             Case { "already dismissed", false, 2, none, none, false, false, false },
         })
    {
        SCOPED_TRACE (c.what);
        // A new processor and an empty folder for each row, so no setting or status carries over
        // from the row before.
        renew (std::make_unique<HalvernL470Processor>());
        if (! c.settingAtBuild.isVoid())
            settings().setValue (notificationKey, c.settingAtBuild);
        processor->updateStatusValue = c.statusAtBuild;
        // Lets pending change messages pass before the canvas exists, so it meets these values as
        // its starting state and not as a change.
        settle();

        {
            HalvernComponent canvas (*processor, recordPage);
            if (! c.settingLater.isVoid())
                settings().setValue (notificationKey, c.settingLater);
            if (! c.statusLater.isVoid())
                processor->updateStatusValue = c.statusLater;
            settle();
            EXPECT_EQ (canvas.updateDialog->isVisible(), c.shown);
            EXPECT_EQ (settings().getBoolValue (notificationKey, false), c.settingAfter);
        }

        // The first canvas is gone but the processor is the same, as when a window is closed and
        // opened again: only the setting and the status carry over.
        HalvernComponent reopened (*processor, recordPage);
        settle();
        EXPECT_EQ (reopened.updateDialog->isVisible(), c.shownOnReopening);
    }
}
