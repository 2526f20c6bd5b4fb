// The preset bar: its layout, the favourite heart and the two arrows, and
// the pictures they show.
#include "EditorTestSupport.h"
#include "PresetBarFixture.h"
#include "QVHeader.h"

#include "BinaryData.h"

using namespace halvern::test;

namespace
{
// Grows a rectangle over the pixels whose alpha is not zero: ink at (3, 5) and (10, 7) gives (3,
// 5, 8, 3). A wholly transparent picture gives an empty rectangle.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}
} // namespace

TEST_F (PresetBarTest, LaysOutHeartLabelAndArrows)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> heart, label, up, down;
    };
    // The label ends as far before the arrows as the heart is inset: 477 - 12 - 82 = 383, and 653
    // - 16 - 113 = 524. In the last case this would be 70 - 12 - 82 = -24, and the width expected
    // is 0. The first and last cases share a height and a heart, so the heart's size does not
    // follow the width.
    const Case cases[] = {
        { 547, 54, { 12, 12, 46, 30 }, { 82, 0, 383, 54 }, { 477, 0, 70, 24 }, { 477, 30, 70, 24 } },
        { 750, 74, { 16, 16, 65, 42 }, { 113, 0, 524, 74 }, { 653, 0, 97, 33 }, { 653, 41, 97, 32 } },
        // Narrower than two arrow columns: the label gets nothing.
        { 100, 54, { 12, 12, 46, 30 }, { 82, 0, 0, 54 }, { 70, 0, 30, 24 }, { 70, 30, 30, 24 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        // A changed size lays the children out within this call, so the bounds can be read without
        // settling.
        panel->setSize (c.width, c.height);
        EXPECT_EQ (panel->favouriteButton.getBounds(), c.heart);
        EXPECT_EQ (label().getBounds(), c.label);
        EXPECT_EQ (panel->arrowUp.getBounds(), c.up);
        EXPECT_EQ (panel->arrowDown.getBounds(), c.down);
    }
}

TEST_F (PresetBarTest, SitsInTheMiddleOfTheHeader)
{
    QVHeader header (*processor);
    header.setBounds (0, 0, 3000, 80);
    // Centred both ways: (3000 - 547) / 2 = 1226.5, rounded to 1227, and (80 - 54) / 2 = 13.
    EXPECT_EQ (header.presetPanel->getBounds(), juce::Rectangle<int> (1227, 13, 547, 54));
    // The last child lies in front, so no sibling in the header covers the bar or takes its
    // clicks.
    EXPECT_EQ (header.getIndexOfChildComponent (header.presetPanel.get()), header.getNumChildComponents() - 1);
}

TEST_F (PresetBarTest, TheHeartShowsAndFlipsTheCurrentPresetsFavouriteMark)
{
    auto& heart = panel->favouriteButton;
    auto& manager = *processor->presetManager;
    // Loads go through the label's manager and marks are checked on the processor's, so the test
    // also needs both to act on the same preset.
    label().presetManager.loadFactoryPreset (6);
    settle();
    EXPECT_FALSE (heart.getToggleState());

    // triggerClick only posts the click; without settling, the checks below would run before it
    // arrives.
    heart.triggerClick();
    settle();
    EXPECT_TRUE (heart.getToggleState());
    EXPECT_TRUE (manager.isFavourite());
    EXPECT_TRUE (favouritesFile().loadFileAsString().contains ("$FACTORY/Jedi Master.preset"));

    // Another preset: the heart follows the shown name.
    label().presetManager.loadFactoryPreset (7);
    settle();
    EXPECT_FALSE (heart.getToggleState());
    label().presetManager.loadFactoryPreset (6);
    settle();
    EXPECT_TRUE (heart.getToggleState());

    heart.triggerClick();
    settle();
    EXPECT_FALSE (heart.getToggleState());
    EXPECT_FALSE (manager.isFavourite());
    // Looks for the bare name, so an entry left under any prefix would fail too.
    EXPECT_FALSE (favouritesFile().loadFileAsString().contains ("Jedi Master"));

    // A fresh bar starts with the mark of the preset in place.
    manager.addToFavourites();
    // No name changes here and nothing settles: the constructor itself must read the mark.
    QVPresetPanel another (manager);
    EXPECT_TRUE (another.favouriteButton.getToggleState());
}

TEST_F (PresetBarTest, TheHeartShowsWhatAnotherInstanceMarkedOnceTheNameChanges)
{
    label().presetManager.loadFactoryPreset (6);
    settle();
    HalvernL470Processor other; // on the same data folder
    other.presetManager->loadFactoryPreset (6);
    other.presetManager->addToFavourites();

    // Preset 6 is already shown, so the test goes to 7 and back to make the name change.
    label().presetManager.loadFactoryPreset (7);
    settle();
    label().presetManager.loadFactoryPreset (6);
    settle();
    EXPECT_TRUE (panel->favouriteButton.getToggleState());

    // And this instance's click keeps the other's mark on a preset of its own.
    label().presetManager.loadFactoryPreset (7);
    settle();
    panel->favouriteButton.triggerClick();
    settle();
    other.presetManager->loadFavourites();
    // The two are preset 6, marked by the other instance, and preset 7, marked by this click. A
    // click that saved only its own mark would leave one.
    EXPECT_EQ (other.presetManager->favourites.size(), 2);
}

TEST_F (PresetBarTest, ArrowsStepAllPresetsOrTheFavouritesAfterOneWasPicked)
{
    favourJediMasterAndMine();
    label().buildMenu();

    const auto step = [this] (juce::Button& arrow) {
        arrow.triggerClick();
        settle();
        return label().presetManager.currentPresetName.toString();
    };
    auto& up = panel->arrowUp;
    auto& down = panel->arrowDown;

    // Result 1 picks Default, the first preset. Going up from it wraps round to Mine, the last,
    // and down from there wraps back.
    label().handleMenuResult (1);
    EXPECT_EQ (step (down), "808 & Heartbreak");
    EXPECT_EQ (step (up), "Default");
    EXPECT_EQ (step (up), "Mine");
    EXPECT_EQ (step (down), "Default");

    // A negative result picks from the favourites. Down from Mine now leads to Jedi Master, where
    // it led to Default among all presets.
    label().handleMenuResult (-5);
    EXPECT_EQ (step (down), "Mine");
    EXPECT_EQ (step (down), "Jedi Master");
    EXPECT_EQ (step (up), "Mine");
    EXPECT_TRUE (label().favouritesMode);
}

TEST_F (PresetBarTest, ButtonsFadeBetweenTheirStates)
{
    auto& arrow = panel->arrowDown;
    auto& heart = panel->favouriteButton;
    EXPECT_EQ (arrow.getAlpha(), 1.0f);

    // The button starts out normal, and setting the same state again changes nothing, so it goes
    // through "over" first to set off the fade back.
    arrow.setState (juce::Button::buttonOver);
    arrow.setState (juce::Button::buttonNormal);
    settle (400);
    // JUCE keeps a component's alpha in 8 bits, in steps of about 0.004, so the tolerance covers
    // one step.
    EXPECT_NEAR (arrow.getAlpha(), 0.8f, 0.005f);

    // A heart that is on rests at full alpha, unlike the arrow. Without a notification the toggle
    // runs no click handler.
    heart.setToggleState (true, juce::dontSendNotification);
    heart.setState (juce::Button::buttonOver);
    heart.setState (juce::Button::buttonNormal);
    settle (400);
    EXPECT_EQ (heart.getAlpha(), 1.0f);
}

TEST (PresetBarPictures, ArrowsKeepToTheirHalvesAndTheBarHasRoundCorners)
{
    const auto picture = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto up = picture (BinaryData::arrow_up_png, BinaryData::arrow_up_pngSize);
    const auto down = picture (BinaryData::arrow_down_png, BinaryData::arrow_down_pngSize);
    const auto bar = picture (BinaryData::preset_panel_png, BinaryData::preset_panel_pngSize);

    EXPECT_EQ (up.getBounds(), juce::Rectangle<int> (0, 0, 118, 90));
    // The up arrow is drawn in the lower half of its picture and the down arrow in the upper half,
    // both within the left 83 of 118 columns.
    EXPECT_TRUE (juce::Rectangle<int> (0, 45, 83, 45).contains (inkBounds (up)));
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 83, 45).contains (inkBounds (down)));
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 750, 74));
    EXPECT_EQ (bar.getPixelAt (0, 0).getAlpha(), 0);
    // The middle of the 750 by 74 picture, where the bar is opaque; the corner above is clear.
    EXPECT_EQ (bar.getPixelAt (375, 37), juce::Colour::fromRGB (28, 28, 28));

    for (const auto* name : { "heart_filled_png", "heart_outline_png" })
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        EXPECT_EQ (picture (data, size).getBounds(), juce::Rectangle<int> (0, 0, 60, 56)) << name;
    }
}
