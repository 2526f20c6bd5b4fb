// Favourites and their file, stepping through presets and favourites, and the
// modified-preset test.
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"

using namespace halvern::test;

namespace
{
const juce::String jedi { "$FACTORY/Jedi Master.preset" };

class Favourites : public PresetManagerTest
{
protected:
    juce::File favouritesFile() const { return dataFolderForTest.getChildFile ("FavouritePresets.qv"); }
    void writeFavourites (const juce::String& text) { write (favouritesFile(), text); }
};
} // namespace

TEST_F (Favourites, FileIsTheFrameworksJsonArrayWithCrlf)
{
    const auto manager = makeManager();
    manager->saveFavourites();
    EXPECT_EQ (favouritesFile().loadFileAsString(), "[]");

    const auto file = writeUserPreset ("Back\\slash.preset");
    manager->loadFactoryPreset (6);
    manager->addToFavourites();
    manager->loadPreset (file);
    manager->addToFavourites();
    EXPECT_EQ (favouritesFile().loadFileAsString(),
               "[\r\n  \"" + jedi + "\",\r\n  \"" + file.getFullPathName().replace ("\\", "\\\\") + "\"\r\n]");
}

TEST_F (Favourites, PathsBeyondTheBasicPlaneSurviveAReloadAndStayLit)
{
    // The writer escapes each character beyond U+FFFF as a surrogate pair.
    const juce::String names[] = {
        juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8 Clean.preset"),
        juce::String::fromUTF8 ("\xf0\x9d\x84\x9e\\\"quoted\"\tand\xf0\x9f\x8e\xb8.preset"),
        juce::String::fromUTF8 ("Folder \xf0\x90\x80\x80/Last \xf4\x8f\xbf\xbf.preset"),
        "Looks like a pair \\ud83c\\udfb8.preset",
    };
    const auto manager = makeManager();
    juce::Array<juce::File> files;
    for (const auto& name : names)
    {
        files.add (writeUserPreset (name));
        manager->loadPreset (files.getLast());
        manager->addToFavourites();
    }
    const auto written = bytesOf (favouritesFile());
    ASSERT_TRUE (favouritesFile().loadFileAsString().contains ("\\ud83c\\udfb8 Clean"));

    const auto reloaded = makeManager();
    EXPECT_EQ (reloaded->favourites.size(), files.size());
    EXPECT_EQ (bytesOf (favouritesFile()), written) << "rewritten, so some entry was dropped";
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        reloaded->loadPreset (file);
        EXPECT_TRUE (reloaded->isFavourite());
    }
}

TEST_F (Favourites, OnlyWholeEscapedPairsNameAFile)
{
    const auto file = writeUserPreset (juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8.preset"));
    const auto folder = userFolder().getFullPathName() + "/";
    // The kept entries: as the writer escapes them, in capitals, and as plain text.
    const juce::String kept[] = { "Guitar \\ud83c\\udfb8.preset", "Guitar \\uD83C\\uDFB8.preset",
                                  juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8.preset") };
    const juce::String dropped[] = { "Guitar \\ud83c.preset",          "Guitar \\udfb8.preset",
                                     "Guitar \\udfb8\\ud83c.preset",   "Guitar \\ud83c\\u0041\\udfb8.preset",
                                     "Guitar \\ud83c\\\\udfb8.preset" };
    juce::StringArray entries;
    for (const auto& entry : kept)
        entries.add ("\"" + folder + entry + "\"");
    for (const auto& entry : dropped)
        entries.add ("\"" + folder + entry + "\"");
    writeFavourites ("[" + entries.joinIntoString (", ") + "]");

    const auto manager = makeManager();
    const auto path = file.getFullPathName();
    EXPECT_EQ (manager->favourites, (juce::StringArray { path, path, path }));
    EXPECT_EQ (favouritesFile().loadFileAsString(), juce::JSON::toString (juce::var (manager->favourites)))
        << "the dropped entries are pruned from the file";
}

TEST_F (Favourites, AMinusSignThatBeginsNoNumberLeavesTheFileAlone)
{
    // The framework's parser would read the character after the sign as a
    // digit, or read past the end of the text when there is none.
    const juce::String cases[] = { "[\"$FACTORY/Default.preset\", -", "[\"$FACTORY/Default.preset\", - \t",
                                   "[-x, \"$FACTORY/Default.preset\"]", "[\"$FACTORY/Default.preset\", -\"a\"]" };
    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        writeFavourites (text);
        const auto manager = makeManager();
        EXPECT_TRUE (manager->favourites.isEmpty());
        EXPECT_EQ (favouritesFile().loadFileAsString(), text);
    }
}

TEST_F (Favourites, LoadSortsByNameNaturallyAndDropsStaleEntries)
{
    writeUserPreset ("Preset 9.preset");
    const auto ten = writeUserPreset ("Preset 10.preset");
    const auto gone = userFolder().getChildFile ("Gone.preset");
    writeFavourites ("[\"" + ten.getFullPathName() + "\", \"$FACTORY/Mono Abuse.preset\", 12, null, [\"x\"], \""
                     + gone.getFullPathName() + "\", \"$FACTORY/Retired.preset\", \"\", \"Preset 9.preset\"]");

    const auto manager = makeManager();
    EXPECT_EQ (manager->favourites,
               (juce::StringArray { "$FACTORY/Mono Abuse.preset", "Preset 9.preset", ten.getFullPathName() }));
    EXPECT_EQ (favouritesFile().loadFileAsString(), "[\r\n  \"$FACTORY/Mono Abuse.preset\",\r\n  \"Preset 9.preset\",\r\n  \""
                                                        + ten.getFullPathName() + "\"\r\n]");
}

TEST_F (Favourites, FilesThatNeedNoPruningOrAreNoArrayStayAsTheyAre)
{
    const juce::String cases[] = { "[\"$FACTORY/Default.preset\", 3, {\"a\": 1}]", "{\"not\": \"an array\"}", "nonsense",
                                   "" };
    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        writeFavourites (text);
        const auto manager = makeManager();
        EXPECT_EQ (favouritesFile().loadFileAsString(), text);
        EXPECT_EQ (manager->favourites.size(), text.startsWith ("[") ? 1 : 0);
    }
}

TEST_F (Favourites, AMissingFileLeavesTheListAsItIs)
{
    const auto manager = makeManager();
    manager->favourites.add (jedi);
    manager->loadFavourites();
    EXPECT_EQ (manager->favourites, juce::StringArray { jedi });
    EXPECT_FALSE (favouritesFile().exists());
}

TEST_F (Favourites, AddRemoveAndAsk)
{
    const auto manager = makeManager();
    manager->loadFactoryPreset (6);
    EXPECT_FALSE (manager->isFavourite());
    manager->addToFavourites();
    EXPECT_TRUE (manager->isFavourite());
    manager->loadFactoryPreset (0);
    manager->addToFavourites();
    EXPECT_EQ (manager->favourites, (juce::StringArray { jedi, "$FACTORY/Default.preset" })) << "appended, not sorted";

    manager->removeFromFavourites();
    EXPECT_FALSE (manager->isFavourite());
    manager->removeFromFavourites();
    EXPECT_EQ (juce::JSON::parse (favouritesFile()).getArray()->size(), 1);

    // With no current preset the entry is empty; the next load drops it.
    processor.presetPathValue = juce::String();
    manager->addToFavourites();
    EXPECT_EQ (manager->favourites, (juce::StringArray { jedi, "" }));
    manager->loadFavourites();
    EXPECT_EQ (manager->favourites, juce::StringArray { jedi });
    EXPECT_EQ (juce::JSON::parse (favouritesFile()).getArray()->size(), 1);
}

TEST_F (Favourites, StepsWrapAroundTheFavouritesAndIgnoreOtherPresets)
{
    const auto b = writeUserPreset ("B.preset");
    writeFavourites ("[\"" + jedi + "\", \"" + b.getFullPathName() + "\"]");
    const auto manager = makeManager();
    ASSERT_EQ (manager->favourites, (juce::StringArray { b.getFullPathName(), jedi }));

    manager->loadFactoryPreset (1);
    manager->loadNextFavourite();
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), "$FACTORY/808 & Heartbreak.preset");

    manager->loadFactoryPreset (6);
    manager->loadNextFavourite();
    EXPECT_EQ (presetPath(), b.getFullPathName());
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), jedi);
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), b.getFullPathName());

    // A favourite file deleted since is reported and the current preset stays.
    b.deleteFile();
    manager->loadFactoryPreset (6);
    manager->loadNextFavourite();
    EXPECT_EQ (presetPath(), jedi);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Unable to load preset");
}

namespace
{
struct StepCase
{
    const char* name;
    bool withUserPresets;
    juce::String start; // a factory index as "#n", a user preset as "a"/"b", "outside", or empty
    bool forwards;
    juce::String expected;
};
} // namespace

class PresetStepping : public PresetManagerTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P (PresetStepping, FollowsTheCycleOfFactoryThenUserPresets)
{
    const auto& c = GetParam();
    const auto outside = write (dataFolderForTest.getChildFile ("outside.preset"), "<Parameters/>");
    if (c.withUserPresets)
    {
        writeUserPreset ("a.preset");
        writeUserPreset ("b.preset");
    }
    const auto manager = makeManager();

    const auto pathOf = [&] (const juce::String& name) -> juce::String {
        if (name.startsWith ("#"))
            return FactoryPresetTable::getPathFromName (manager->factoryPresets.getPresetName (name.substring (1).getIntValue()));
        if (name == "outside")
            return outside.getFullPathName();
        if (name.isEmpty())
            return {};
        return userFolder().getChildFile (name + ".preset").getFullPathName();
    };
    processor.presetPathValue = pathOf (c.start);
    if (c.forwards)
        manager->loadNextPreset();
    else
        manager->loadPreviousPreset();
    EXPECT_EQ (presetPath(), pathOf (c.expected));
    EXPECT_TRUE (boxes.empty());
}

INSTANTIATE_TEST_SUITE_P (
    Manager, PresetStepping,
    testing::Values (StepCase { "LastFactoryWrapsToDefault", false, "#33", true, "#0" },
                     StepCase { "DefaultBackToLastFactory", false, "#0", false, "#33" },
                     StepCase { "FactoryToNextFactory", false, "#5", true, "#6" },
                     StepCase { "FactoryToPreviousFactory", true, "#5", false, "#4" },
                     StepCase { "LastFactoryToFirstUser", true, "#33", true, "a" },
                     StepCase { "UserToNextUser", true, "a", true, "b" },
                     StepCase { "LastUserToDefault", true, "b", true, "#0" },
                     StepCase { "DefaultBackToLastUser", true, "#0", false, "b" },
                     StepCase { "FirstUserBackToLastFactory", true, "a", false, "#33" },
                     StepCase { "NoPresetToDefault", true, "", true, "#0" },
                     StepCase { "NoPresetBackToLastUser", true, "", false, "b" },
                     StepCase { "NoPresetBackWithoutUsers", false, "", false, "#33" },
                     StepCase { "OutsideToFirstUser", true, "outside", true, "a" },
                     StepCase { "OutsideBackToLastUser", true, "outside", false, "b" },
                     StepCase { "OutsideWithoutUsers", false, "outside", true, "#0" }),
    [] (const testing::TestParamInfo<StepCase>& step) { return std::string (step.param.name); });

TEST_F (PresetManagerTest, UnmodifiedUntilAKnobMovesAndAgainWhenItMovesBack)
{
    const auto manager = makeManager();
    manager->loadFactoryPreset (3);
    EXPECT_TRUE (manager->isPresetUnmodified());

    const auto slope = parameter ("SLOPE");
    setParameter (processor.parameters, "SLOPE", slope + 0.01f);
    processor.parameters.copyState(); // the framework's write-back into the tree
    EXPECT_FALSE (manager->isPresetUnmodified());

    setParameter (processor.parameters, "SLOPE", slope);
    processor.parameters.copyState();
    EXPECT_TRUE (manager->isPresetUnmodified());
}

// The stored number is judged as the parameter it names would hold it once
// loaded: three units in the last place off the parameter's value snap back
// to it, the next step does not. A child that names no parameter keeps its
// number, and one unit in the last place counts as equal there.
TEST_F (PresetManagerTest, UnmodifiedToleratesOneUnitInTheLastPlaceOnly)
{
    const auto manager = makeManager();
    const float input = -30.3f, other = 0.3f;
    const auto unitsUp = [] (float value, int units) {
        while (units-- > 0)
            value = std::nextafter (value, std::numeric_limits<float>::infinity());
        return value;
    };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* id;
        float stored;
        bool unmodified;
    };
    const Case cases[] = { { "INPUT", input, true },          { "INPUT", unitsUp (input, 3), true },
                           { "INPUT", -30.2f, false },        { "INPUT", nan, false },
                           { "OTHER", other, true },          { "OTHER", unitsUp (other, 1), true },
                           { "OTHER", unitsUp (other, 3), false }, { "OTHER", nan, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.stored, 9));
        const auto file = writeUserPreset ("Tolerance.preset", "INPUT", input);
        auto xml = juce::parseXML (file);
        auto* child = xml->createNewChildElement ("PARAM");
        child->setAttribute ("id", "OTHER");
        child->setAttribute ("value", (double) other);
        xml->writeTo (file);
        manager->loadPreset (file);

        xml->getChildByAttribute ("id", c.id)->setAttribute ("value", (double) c.stored);
        xml->writeTo (file);
        EXPECT_EQ (manager->isPresetUnmodified(), c.unmodified);
    }
}

TEST_F (PresetManagerTest, AStoredPresetThatIsGoneOrNoPresetIsModified)
{
    const auto manager = makeManager();
    const auto file = writeUserPreset ("Temp.preset");
    manager->loadPreset (file);
    EXPECT_TRUE (manager->isPresetUnmodified());

    for (const auto* text : { "garbage", "<Other/>" })
    {
        file.replaceWithText (text);
        EXPECT_FALSE (manager->isPresetUnmodified());
    }
    file.deleteFile();
    EXPECT_FALSE (manager->isPresetUnmodified());
    processor.presetPathValue = userFolder().getFullPathName();
    EXPECT_FALSE (manager->isPresetUnmodified());
    processor.presetPathValue = juce::String();
    EXPECT_FALSE (manager->isPresetUnmodified());
}
