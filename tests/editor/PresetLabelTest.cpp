// The preset label: the shown name and its mark, the sideways scroll of a long
// name, the preset menu and what each of its items does, and the choosers.
#include "EditorTestSupport.h"
#include "EmbeddedFonts.h"
#include "ModuleGlobals.h"
#include "PresetBarFixture.h"
#include "ProcessorTestSupport.h"

#include <atomic>
#include <memory>

using namespace halvern::test;

namespace
{
const juce::String rimClap { "Rim Clap Limited & wide" };

// The menu's own lines, sub-menus shown by name only.
std::vector<MenuEntry> topLevelOf (const std::vector<MenuEntry>& entries)
{
    // The list is flat, with paths as texts: a sub-menu ends in a slash and its items have one
    // further in. Dropping the last character keeps "Factory/" but leaves out "User/Mine".
    std::vector<MenuEntry> top;
    for (const auto& entry : entries)
        if (! entry.text.dropLastCharacters (1).containsChar ('/'))
            top.push_back (entry);
    return top;
}

std::vector<MenuEntry> insideOf (const std::vector<MenuEntry>& entries, const juce::String& subMenu)
{
    std::vector<MenuEntry> inside;
    // Takes the entries below the sub-menu but not its own line, and cuts each text after the
    // first slash only, so "User/Sub/Deep" becomes "Sub/Deep" and deeper levels stay visible.
    for (const auto& entry : entries)
        if (entry.text.startsWith (subMenu + "/") && entry.text != subMenu + "/")
            inside.push_back ({ entry.text.fromFirstOccurrenceOf ("/", false, false), entry.id, entry.enabled });
    return inside;
}

template <typename Type>
Type* findChildOfType (juce::Component& parent, const std::function<bool (Type&)>& matches = {})
{
    // Searches depth first: each child is tested before its own descendants, and the parent itself
    // is not tested. Without a predicate the first component of the type is taken; null means
    // there is none.
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && (! matches || matches (*typed)))
            return typed;
        if (auto* found = findChildOfType<Type> (*child, matches))
            return found;
    }
    return nullptr;
}

// Runs the message loop until `done` holds, for at most two seconds.
bool settleUntil (const std::function<bool()>& done)
{
    for (int waited = 0; waited < 2000 && ! done(); waited += 10)
        settle (10);
    // Asked once more, so that a condition met during the last wait still counts.
    return done();
}

// Runs the message loop until every message posted before this call has been
// delivered (the queue keeps their order), for at most two seconds.
void deliverPostedMessages()
{
    // The flag is shared with the message because the message may run after this function has
    // given up and returned; a local variable would be gone by then.
    const auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    ASSERT_TRUE (settleUntil ([&] { return delivered->load(); }));
}

juce::Component* modalComponent()
{
    // Menus and choosers may turn modal only after some messages have run, hence the wait. The
    // result is null if nothing became modal in time, so callers must check it.
    settleUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; });
    return juce::Component::getCurrentlyModalComponent();
}

// Answers the framework's own file chooser with `path`, or cancels it when
// the path is empty, and lets its callback run.
void answerChooser (const juce::String& path)
{
    // The cast gives null both when nothing is modal and when something other than a chooser is,
    // and the assertion catches either. A failed assertion leaves only this helper, not the test
    // that called it.
    auto* box = dynamic_cast<juce::FileChooserDialogBox*> (modalComponent());
    ASSERT_NE (box, nullptr);

    if (path.isEmpty())
        box->exitModalState (0);
    else
    {
        findChildOfType<juce::FileBrowserComponent> (*box)->setFileName (path);
        // The confirming button is found by its text, which depends on whether the chooser saves
        // or opens; the dialog may hold other text buttons.
        auto* ok = findChildOfType<juce::TextButton> (*box, [] (juce::TextButton& button) {
            return button.getButtonText() == "Save" || button.getButtonText() == "Open";
        });
        ASSERT_NE (ok, nullptr);
        // The click is delivered through the message loop, not within this call, so the dialog is
        // still open here and its closing has to be waited for.
        ok->triggerClick();
    }
    ASSERT_TRUE (settleUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    // The box's callback, and so the chooser's, runs from a message posted as
    // the box leaves its modal state; what the label shows of it, from one
    // that callback posts.
    deliverPostedMessages();
    // The second round is for what the first one's messages posted in turn: those were queued
    // behind the first marker.
    deliverPostedMessages();
}

// The label's boxes after a save-as, as the fixture records them.
juce::String warning (const juce::File& file)
{
    // The fixture records a box as "title: message", so both parts are joined here in the same
    // way.
    return "Warning: " + PresetLabel::outsideUserFolderWarning + file.getFullPathName() + "\"";
}

juce::String notSaved (const juce::File& file)
{
    return PresetLabel::notSavedTitle + ": " + PresetLabel::existingFileMessage + file.getFullPathName() + "\"";
}

class PresetLabelChooser : public PresetBarTest
{
protected:
    void SetUp() override
    {
        // The tests can only operate the framework's own dialog, a component they can search and
        // click. Skipping in SetUp keeps the test body from running.
        if (juce::FileChooser::isPlatformDialogAvailable())
            GTEST_SKIP() << "the platform's own file chooser would open here";
    }

    // "Save Preset As..." answered with `chosen`, after a change that makes
    // what a save writes differ from every file saved so far; the boxes it
    // shows are the only ones recorded.
    void saveChangedStateAs (const juce::File& chosen)
    {
        setParameter ("INPUT", input -= 1.0f); // what a save would write differs from every file so far
        // The state takes the change on its own timer, and the label marks it from there.
        const auto inputInState = processor->parameters.state.getChildWithProperty ("id", "INPUT");
        // Going on before the state has the new value could save the old one and leave the label
        // without its mark. The wait compares exactly, as the value is a whole number.
        ASSERT_TRUE (settleUntil ([&] { return (float) inputInState.getProperty ("value") == input; }));
        // Boxes of earlier saves in the same test are dropped, so a caller can compare the whole
        // list.
        messageBoxes.clear();
        label().handleMenuResult (PresetLabel::saveAsId);
        answerChooser (chosen.getFullPathName());
    }

private:
    // Lowered before use, so the first save writes -21, the second -22 and so on. Each test starts
    // over, as it gets a new fixture object.
    float input = -20.0f;
};
} // namespace

TEST_F (PresetBarTest, ShowsTheCurrentPresetAndMarksItWhileChanged)
{
    EXPECT_EQ (shownText(), "No Preset Loaded");
    EXPECT_TRUE (label().getFont().isItalic());

    auto& manager = label().presetManager;
    manager.loadFactoryPreset (6);
    // The change reaches the state and then the label through timers and messages, so the text is
    // read only after the loop has run for a while.
    settle (200);
    EXPECT_EQ (shownText(), "Jedi Master");
    EXPECT_FALSE (label().getFont().isItalic());
    // The panel is 54 pixels high, which makes the text 33.75 high.
    EXPECT_FLOAT_EQ (label().getFont().getHeight(), 54 * 0.625f);

    // Kept so that exactly this value can be put back: the mark must go once the parameters match
    // the preset again, not only after a load or a save.
    const float input = processor->parameters.getRawParameterValue ("INPUT")->load();
    setParameter ("INPUT", input + 5.0f);
    settle (200);
    EXPECT_EQ (shownText(), "*Jedi Master");
    EXPECT_TRUE (label().getFont().isItalic());
    setParameter ("INPUT", input);
    settle (200);
    EXPECT_EQ (shownText(), "Jedi Master");
    EXPECT_FALSE (label().getFont().isItalic());

    manager.loadPreset (writeUserPreset ("Mine.preset"));
    settle (200);
    EXPECT_EQ (shownText(), "Mine");

    // A preset loaded through the processor's own manager shows as well.
    processor->presetManager->loadFactoryPreset (0);
    settle (200);
    EXPECT_EQ (shownText(), "Default");
}

TEST_F (PresetBarTest, ItalicTextIsDrawnInTheEmbeddedLightItalic)
{
    const auto font = label().getFont(); // "No Preset Loaded"
    ASSERT_TRUE (font.isItalic());
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Inter");
    EXPECT_EQ (font.getTypefacePtr()->getStyle(), "Light Italic");
    // Where looking a font up by name does not find the embedded faces, the label's font has to
    // hold the embedded typeface object itself, or a system font could take its place.
    if (! fontLookupFindsEmbeddedFaces)
    {
        EXPECT_EQ (font.getTypefacePtr(), interLightItalicTypeface());
    }
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.15f);

    // The letters are the embedded face's, not a system font's.
    const auto area = label().getLocalBounds();
    // The same text is drawn by hand with the embedded face, in the label's height, spacing,
    // colour and border, and compared pixel by pixel. The scale of 1.0 forbids squeezing the
    // letters to fit.
    juce::Image expected (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.setColour (juce::Colour (0xffbcbcbc));
        g.setFont (juce::Font (interLightItalicTypeface()).withHeight (font.getHeight()).withExtraKerningFactor (0.15f));
        g.drawFittedText (shownText(), label().getBorderSize().subtractedFrom (area), juce::Justification::centredLeft,
                          1, 1.0f);
    }
    EXPECT_EQ (differingPixels (snapshotOf (label()), expected, area), 0);
}

TEST_F (PresetBarTest, OnlyANameTooLongForTheLabelScrollsWhileTheMouseRestsOnIt)
{
    panel->addToDesktop (0);
    panel->setVisible (true);
    const auto overLabel = label().getBounds().getCentre().toFloat();
    const auto awayFromLabel = panel->favouriteButton.getBounds().getCentre().toFloat();

    struct Case
    {
        juce::String name;
        bool overflows;
    };
    // The long name runs second, so the short one is tried on a label that has not scrolled yet.
    for (const auto& c : { Case { "Short", false }, Case { "A preset name far too long for the label to show", true } })
    {
        SCOPED_TRACE (c.name);
        label().presetManager.loadPreset (writeUserPreset (c.name + ".preset"));
        // The snapshot paints the new name before the overflow flag is read.
        snapshotOf (label());
        ASSERT_EQ (label().textOverflows, c.overflows);

        hoverAt (*panel, overLabel);
        // Scrolling waits for the mouse to rest: nothing may run after 300 ms, and after 700 ms in
        // all the timer must run, but only for the name that does not fit.
        settle (300);
        EXPECT_FALSE (label().isTimerRunning());
        settle (400);
        EXPECT_EQ (label().isTimerRunning(), c.overflows);

        if (c.overflows)
        {
            EXPECT_EQ (label().getTimerInterval(), 41);
            // The scroll takes 51 steps of 41 ms, about 2.1 seconds, so it has ended by itself
            // well within this wait.
            settle (3000);
            // Repeats the label's additions instead of writing 1.02, because the sum of many float
            // steps is not exactly that number and the comparison below is exact. Fifty steps stay
            // just short of 1, so a fifty-first is taken.
            float phase = 0.0f;
            while (phase < 1.0f)
                phase += 0.02f;
            EXPECT_FALSE (label().isTimerRunning());
            EXPECT_EQ (label().scrollProgress, phase);
            EXPECT_NEAR (phase, 1.02f, 1e-5f);
        }

        // Leaving the label must bring the name back to its start; for the short name the progress
        // has simply stayed at 0.
        hoverAt (*panel, awayFromLabel);
        settle (100);
        EXPECT_EQ (label().scrollProgress, 0.0f);
    }
}

TEST_F (PresetBarTest, MenuListsThePresetsTheFavouritesAndTheCommands)
{
    // The processor already exists when these files are written, so the menu has to pick up
    // presets that appeared after the start.
    writeUserPreset ("Sub/Deep.preset");
    writeUserPreset ("Mine.preset");

    // Ids of presets run on through the sub-menus: Default is 1, the 14 factory presets start at
    // 2, the last talent preset is 34 and the user's files follow from 35. Commands have negative
    // ids, and sub-menus and separators have 0. No preset file is loaded, so "Save Preset" is
    // disabled.
    const auto withoutFavourites = entriesOf (label().buildMenu());
    EXPECT_EQ (topLevelOf (withoutFavourites),
               (std::vector<MenuEntry> { { "Default", 1 },
                                         { "Factory/", 0 },
                                         { "Talents/", 0 },
                                         { "User/", 0 },
                                         { "-", 0, false },
                                         { "Load Preset From...", -1 },
                                         { "Save Preset", -2, false },
                                         { "Save Preset As...", -3 } }));
    const auto factory = insideOf (withoutFavourites, "Factory");
    ASSERT_EQ (factory.size(), 14u);
    EXPECT_EQ (factory.front(), (MenuEntry { "808 & Heartbreak", 2 }));
    EXPECT_EQ (insideOf (withoutFavourites, "Talents").back(), (MenuEntry { "Maren Tolvik/" + rimClap, 34 }));
    EXPECT_EQ (insideOf (withoutFavourites, "User"),
               (std::vector<MenuEntry> { { "Mine", 35 }, { "Sub/", 0 }, { "Sub/Deep", 36 } }));

    favourJediMasterAndMine();
    const auto withFavourites = entriesOf (label().buildMenu());
    const auto top = topLevelOf (withFavourites);
    // The eight lines from before, plus the "Favourites" sub-menu and a second separator.
    ASSERT_EQ (top.size(), 10u);
    EXPECT_EQ (top[4], (MenuEntry { "-", 0, false }));
    EXPECT_EQ (top[5], (MenuEntry { "Favourites/", 0 }));
    EXPECT_EQ (top[6], (MenuEntry { "-", 0, false }));
    // Favourites use the negative ids below the commands, from -4 down. The one listed last has
    // -4, so with two of them "Jedi Master" gets -5.
    EXPECT_EQ (insideOf (withFavourites, "Favourites"),
               (std::vector<MenuEntry> { { "Jedi Master", -5 }, { "Mine", -4 } }));
}

TEST_F (PresetBarTest, SavePresetIsOfferedOnlyForAChangedPresetFile)
{
    const auto file = writeUserPreset ("Mine.preset");
    auto& manager = label().presetManager;

    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        bool offered;
    };
    // The cases share one processor and one file and run in this order. The one that deletes the
    // file has to stay last, since the two before it load that file.
    const Case cases[] = {
        { "changed factory preset",
          [&] {
              manager.loadFactoryPreset (3);
              setParameter ("MIX", 40.0f);
          },
          false },
        { "unchanged preset file", [&] { manager.loadPreset (file); }, false },
        { "changed preset file",
          [&] {
              manager.loadPreset (file);
              setParameter ("MIX", 40.0f);
          },
          true },
        { "changed preset whose file is gone",
          [&] {
              manager.loadPreset (file);
              setParameter ("MIX", 40.0f);
              file.deleteFile();
          },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.setUp();
        // Gives a changed parameter time to reach the state; a menu built at once could still take
        // the preset as unchanged.
        settle (200);
        const auto top = topLevelOf (entriesOf (label().buildMenu()));
        // The second line from the end, as "Save Preset As..." closes the menu.
        EXPECT_EQ (top.rbegin()[1], (MenuEntry { "Save Preset", -2, c.offered }));
    }
}

TEST_F (PresetBarTest, EachMenuItemLoadsItsPresetAndSetsTheFavouritesMode)
{
    favourJediMasterAndMine();
    // Favourites and user presets get their ids from what is on the menu, so it is built, as for a
    // real click, before any id is handled.
    label().buildMenu();

    struct Case
    {
        int id;
        juce::String name;
        bool favouritesMode;
    };
    // The id decides the mode, not the preset: "Mine" is reached as favourite -4 with the mode on
    // and as user preset 35 with it off. Id 0, a menu closed without a choice, comes right after
    // -4 and must leave both the preset and the mode as they were.
    for (const auto& c : { Case { -5, "Jedi Master", true }, Case { 1, "Default", false }, Case { -4, "Mine", true },
                           Case { 0, "Mine", true }, Case { 34, rimClap, false }, Case { 35, "Mine", false },
                           Case { 2, "808 & Heartbreak", false } })
    {
        SCOPED_TRACE (c.id);
        label().handleMenuResult (c.id);
        settle();
        EXPECT_EQ (label().presetManager.currentPresetName.toString(), c.name);
        EXPECT_EQ (label().favouritesMode, c.favouritesMode);
    }
}

TEST_F (PresetBarTest, SavePresetWritesTheChangedPresetBack)
{
    const auto file = writeUserPreset ("Mine.preset", -10.0f);
    label().presetManager.loadPreset (file);
    setParameter ("INPUT", -20.0f);
    settle (200);
    ASSERT_EQ (shownText(), "*Mine");

    label().handleMenuResult (PresetLabel::saveId);
    // Read without running the message loop first: the mark has to be gone as soon as the save
    // returns.
    EXPECT_EQ (shownText(), "Mine");
    // The file was written with -10, so -20 can only have come from this save.
    EXPECT_TRUE (file.loadFileAsString().contains ("value=\"-20.0\""));
}

TEST_F (PresetBarTest, ALeftOrRightClickOpensTheMenuUnderThePanel)
{
    panel->addToDesktop (0);
    panel->setVisible (true);

    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        pressComponent (label(), juce::ModifierKeys (button));
        auto* menu = modalComponent();
        ASSERT_NE (menu, nullptr);
        EXPECT_GE (menu->getWidth(), panel->getWidth());
        // The menu may overlap the panel's bottom edge by one pixel, but no more.
        EXPECT_GE (menu->getScreenY(), panel->getScreenBounds().getBottom() - 1);
        juce::PopupMenu::dismissAllActiveMenus();
        // The menu closes through the message loop. Without this wait the next round could find
        // the old menu still modal and take it for the new one.
        EXPECT_TRUE (settleUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }
}

TEST_F (PresetLabelChooser, SaveAsWritesOnlyNewFilesAndSaysWhenItDidNot)
{
    const auto inside = userFolder().getChildFile ("Chosen.preset");
    const auto outside = dataFolder.getChildFile ("Elsewhere").getChildFile ("Away.preset");
    outside.getParentDirectory().createDirectory();

    struct Case
    {
        const char* what;
        juce::File chosen;
        std::vector<juce::String> boxes;
        juce::String shownAfterwards;
    };
    // The order matters: the first two cases create the files that the next two find existing.
    // After the second, "Away" is the current preset, so each refused or cancelled save leaves it
    // shown with the mark of its unsaved change.
    const Case cases[] = {
        { "a new file in the user folder", inside, {}, "Chosen" },
        { "a new file elsewhere", outside, { warning (outside) }, "Away" },
        // Nothing is written onto an existing file, and only that is said:
        // the warning about the folder would read as if the save had worked.
        { "an existing file elsewhere", outside, { notSaved (outside) }, "*Away" },
        { "an existing file in the user folder", inside, { notSaved (inside) }, "*Away" },
        { "a cancelled chooser", {}, {}, "*Away" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Noted before the save, which may create the file. For the cancelled chooser the file is
        // the empty one, which does not exist, so neither branch below applies to it.
        const bool existed = c.chosen.existsAsFile();
        const auto before = c.chosen.loadFileAsString();
        saveChangedStateAs (c.chosen);
        EXPECT_EQ (messageBoxes, c.boxes);
        EXPECT_EQ (shownText(), c.shownAfterwards);
        if (existed)
        {
            EXPECT_EQ (c.chosen.loadFileAsString(), before);
        }
        else if (c.chosen != juce::File())
        {
            EXPECT_TRUE (c.chosen.existsAsFile());
        }
    }
    // Still the path of the last save that worked; the refused and cancelled ones must not have
    // moved it.
    EXPECT_EQ (label().presetManager.presetPath.toString(), outside.getFullPathName());
}

// A save dialog with a file type gives a name typed without it that type: the
// file is then one the menu lists, and the rules for an existing file and for
// a place outside the user folder hold for the name with the extension.
TEST_F (PresetLabelChooser, SaveAsGivesANameWithoutTheExtensionTheExtension)
{
    const auto outside = dataFolder.getChildFile ("Elsewhere");
    outside.createDirectory();

    struct Case
    {
        juce::File chosen, written;
        std::vector<juce::String> boxes;
        juce::String shownAfterwards;
    };
    // Only the exact ending counts: "Spaced.preset " with its trailing space and "Loud.PRESET" in
    // capitals both get a further ".preset", and the shown name drops just that one. The fourth
    // case repeats the first, so the completed name now exists and the save is refused, leaving
    // "Loud.PRESET" current and changed.
    const Case cases[] = {
        { userFolder().getChildFile ("NoExt"), userFolder().getChildFile ("NoExt.preset"), {}, "NoExt" },
        { userFolder().getChildFile ("Spaced.preset "), userFolder().getChildFile ("Spaced.preset .preset"), {},
          "Spaced.preset " },
        { userFolder().getChildFile ("Loud.PRESET"), userFolder().getChildFile ("Loud.PRESET.preset"), {},
          "Loud.PRESET" },
        { userFolder().getChildFile ("NoExt"), userFolder().getChildFile ("NoExt.preset"),
          { notSaved (userFolder().getChildFile ("NoExt.preset")) }, "*Loud.PRESET" },
        { outside.getChildFile ("Away"), outside.getChildFile ("Away.preset"),
          { warning (outside.getChildFile ("Away.preset")) }, "Away" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getFullPathName());
        const bool existed = c.written.existsAsFile();
        saveChangedStateAs (c.chosen);
        EXPECT_EQ (messageBoxes, c.boxes);
        EXPECT_EQ (shownText(), c.shownAfterwards);
        // Nothing may be left under the name as typed, only under the completed one.
        EXPECT_FALSE (c.chosen.exists());
        EXPECT_TRUE (c.written.existsAsFile());
        // A refused save keeps the path of the preset before it, so the path is compared only
        // where a new file was written.
        if (! existed)
        {
            EXPECT_EQ (label().presetManager.presetPath.toString(), c.written.getFullPathName());
        }
        // The one saved outside the user folder is left out, as this list is about the user's own
        // folder.
        if (c.written.isAChildOf (userFolder()))
        {
            EXPECT_TRUE (label().presetManager.userPresetFiles.contains (c.written)) << "listed in the menu";
        }
    }
}

TEST_F (PresetLabelChooser, LoadFromLoadsTheChosenFileAndACancelChangesNothing)
{
    const auto file = writeUserPreset ("Picked.preset", -25.0f);
    // Switched on by hand to show that choosing the command turns it off at once, before the
    // chooser is answered and even if it is then cancelled.
    label().favouritesMode = true;

    label().handleMenuResult (PresetLabel::loadFromId);
    EXPECT_FALSE (label().favouritesMode);
    // An empty path makes the helper cancel the dialog.
    answerChooser ({});
    EXPECT_EQ (shownText(), "No Preset Loaded");

    label().handleMenuResult (PresetLabel::loadFromId);
    answerChooser (file.getFullPathName());
    EXPECT_EQ (shownText(), "Picked");
    // The file holds -25 and not the helper's usual -10, so the value shows that the file's
    // content was loaded and not just its name.
    EXPECT_FLOAT_EQ (processor->parameters.getRawParameterValue ("INPUT")->load(), -25.0f);
}
