// Keys in the editor window: a plug-in window leaves them to the host's own
// shortcuts, whatever the mouse did before and whichever dialog is open.
#include "EditorTestSupport.h"
#include "HalvernComponent.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace halvern::test;

namespace
{
// What a key could change: the parameters, the preset, what is shown, the pages opened.
struct EditorState
{
    std::vector<float> values;
    juce::String presetPath;
    bool menuShown, aboutShown, updateShown;
    int pagesOpened;

    bool operator== (const EditorState& other) const
    {
        return values == other.values && presetPath == other.presetPath && menuShown == other.menuShown
               && aboutShown == other.aboutShown && updateShown == other.updateShown
               && pagesOpened == other.pagesOpened;
    }
};

void PrintTo (const EditorState& state, std::ostream* out)
{
    *out << "{ preset \"" << state.presetPath << "\", menu " << state.menuShown << ", about " << state.aboutShown
         << ", update " << state.updateShown << ", pages " << state.pagesOpened << ", values";
    for (const auto value : state.values)
        *out << " " << value;
    *out << " }";
}

// Return and Space press a focused button, Tab and Shift-Tab walk to the next one.
const juce::KeyPress keysAUserTries[] = {
    juce::KeyPress (juce::KeyPress::returnKey),
    juce::KeyPress (juce::KeyPress::spaceKey),
    juce::KeyPress (juce::KeyPress::tabKey),
    juce::KeyPress (juce::KeyPress::tabKey),
    juce::KeyPress (juce::KeyPress::returnKey),
    juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0),
    juce::KeyPress (juce::KeyPress::spaceKey),
};

// The canvas in a window of its own with a factory preset loaded, so that a
// step to another preset shows.
struct EditorKeys : testing::Test
{
    EditorKeys()
    {
        dataFolder.deleteRecursively();
        canvas.setBounds (0, 0, 3000, 740);
        processor.presetManager->loadFactoryPreset (5);
        settle();
        loaded = state();
    }
    ~EditorKeys() override { dataFolder.deleteRecursively(); }

    juce::Point<float> centreOf (juce::Component& component)
    {
        return canvas.getLocalPoint (&component, component.getLocalBounds().getCentre().toFloat());
    }

    EditorState state()
    {
        EditorState now { {}, processor.presetPathValue.toString(), canvas.menu->isVisible(),
                          canvas.aboutDialog->isVisible(), canvas.updateDialog->isVisible(), openedPages.size() };
        for (auto* parameter : processor.getParameters())
            now.values.push_back (parameter->getValue());
        return now;
    }

    // Presses the keys a user tries and lets whatever they started run; the
    // descriptions of those the window kept from the host.
    juce::String keysTakenFromTheHost()
    {
        juce::StringArray taken;
        for (const auto& key : keysAUserTries)
            if (canvas.getPeer()->handleKeyPress (key))
                taken.add (key.getTextDescription());
        settle (100);
        return taken.joinIntoString (", ");
    }

    // Presses the keys: none may be kept from the host, and nothing may change.
    void expectKeysLeftToTheHost()
    {
        const auto before = state();
        EXPECT_EQ (keysTakenFromTheHost(), "");
        EXPECT_EQ (state(), before);
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_FALSE (focused != nullptr && (focused == &canvas || canvas.isParentOf (focused)))
            << "focus sits on a " << typeid (*focused).name();
    }

    HalvernL470Processor processor;
    juce::Array<juce::URL> openedPages;
    HalvernComponent canvas { processor, [this] (const juce::URL& page) { openedPages.add (page); } };
    OnScreen screen { canvas };
    EditorState loaded;
};

// What the mouse does before the keys are pressed, and whether it did it.
struct MouseAction
{
    const char* name;
    std::function<void (EditorKeys&)> act;
    std::function<bool (EditorKeys&)> happened;
};

void PrintTo (const MouseAction& action, std::ostream* out) { *out << action.name; }

bool parametersChanged (EditorKeys& test) { return test.state().values != test.loaded.values; }
bool isFactoryPreset (EditorKeys& test, int index)
{
    return test.processor.presetPathValue.toString()
           == "$FACTORY/" + test.processor.presetManager->factoryPresets.getPresetName (index) + ".preset";
}

const MouseAction mouseActions[] = {
    { "DragAKnob",
      [] (EditorKeys& test) {
          const auto knob = test.centreOf (test.canvas.editor.inputController);
          test.screen.drag (knob, knob + juce::Point<float> (0.0f, -100.0f));
      },
      parametersChanged },
    { "ClickTheUpArrow",
      [] (EditorKeys& test) { test.screen.click (test.centreOf (test.canvas.header.presetPanel->arrowUp)); },
      [] (EditorKeys& test) { return isFactoryPreset (test, 4); } },
    { "ClickTheDownArrow",
      [] (EditorKeys& test) { test.screen.click (test.centreOf (test.canvas.header.presetPanel->arrowDown)); },
      [] (EditorKeys& test) { return isFactoryPreset (test, 6); } },
    { "ClickTheHeart",
      [] (EditorKeys& test) { test.screen.click (test.centreOf (test.canvas.header.presetPanel->favouriteButton)); },
      [] (EditorKeys& test) { return test.processor.presetManager->isFavourite(); } },
    { "ClickTheModeSwitch",
      [] (EditorKeys& test) { test.screen.click (test.centreOf (*test.canvas.header.modeButton)); },
      parametersChanged },
    { "ClickTheLogo",
      [] (EditorKeys& test) { test.screen.click (test.centreOf (*test.canvas.header.logo)); },
      [] (EditorKeys& test) { return test.canvas.menu->isVisible(); } },
};

struct KeysAfterTheMouse : EditorKeys, testing::WithParamInterface<MouseAction>
{
};
} // namespace

TEST_P (KeysAfterTheMouse, AreLeftToTheHostAndChangeNothing)
{
    const auto& action = GetParam();
    action.act (*this);
    settle();
    ASSERT_TRUE (action.happened (*this)) << "the mouse works as before";
    expectKeysLeftToTheHost();
}

INSTANTIATE_TEST_SUITE_P (EditorKeys, KeysAfterTheMouse, testing::ValuesIn (mouseActions),
                          [] (const testing::TestParamInfo<MouseAction>& action) { return std::string (action.param.name); });

// Opened with the mouse as a user opens them, each dialog keeps every key from
// the components below it, and takes none itself.
TEST_F (EditorKeys, WithADialogOpenNoKeyReachesTheComponentsBelow)
{
    processor.updateStatusValue = 2;
    settle();

    struct Case
    {
        const char* dialog;
        std::function<void()> open;
        QVModal* shown;
    };
    const Case cases[] = {
        { "about",
          [this] {
              screen.click (centreOf (*canvas.header.logo));
              canvas.menu->items[QVMenu::aboutRow].action(); // what a click on its row runs
              screen.click (centreOf (*canvas.aboutDialog)); // a click on the box itself
          },
          canvas.aboutDialog.get() },
        { "update",
          [this] {
              screen.click (centreOf (*canvas.header.updateButton));
              screen.click (centreOf (*canvas.updateDialog));
          },
          canvas.updateDialog.get() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dialog);
        c.open();
        settle();
        ASSERT_TRUE (c.shown->isVisible());
        ASSERT_FALSE (canvas.menu->isVisible());
        expectKeysLeftToTheHost();
        c.shown->closeButton->triggerClick();
        settle();
    }
}
