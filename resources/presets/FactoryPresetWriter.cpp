// Writes the 34 factory preset documents, in table order, as factoryNN.preset
// into the folder given as the only argument. The framework's own XML writer
// makes them, so they have exactly the form of a preset the plug-in saves.
#include <juce_data_structures/juce_data_structures.h>

#include <cstdio>

namespace
{
// One row of the table below. The rows are filled by position, so the order of the members is part
// of the data: in the Chimichurraizer row 63 is hpf, -39.7 output, 13 mix, 2 pad and the last 0
// mode. A member added in the middle would shift the later values in every row.
struct FactoryPreset
{
    const char* name;
    const char* version;
    float input, slope, release, hpf, output, mix, pad, mode;
};

// Documents 1 to 14 form the factory menu, 15 to 23 the first artist's and
// 24 to 33 the second artist's. METER is 0 in all of them.
const FactoryPreset presets[] = {
    { "Default", "1.0.1", -25.0f, 2.0f, 5.0f, 0.0f, -25.0f, 100.0f, 0.0f, 0.0f },
    { "808 & Heartbreak", "0.0.13", -27.3f, 0.0f, 0.0f, 0.0f, -25.0f, 40.0f, 0.0f, 1.0f },
    { "Chimichurraizer", "0.0.10", -19.0f, 4.88f, 6.99f, 63.0f, -39.7f, 13.0f, 2.0f, 0.0f },
    { "Clean Pickin", "0.0.10", -17.9f, 6.06f, 3.26f, 0.0f, -34.0f, 100.0f, 0.0f, 0.0f },
    { "Crack the Whip", "0.0.12", -20.1f, 5.02f, 4.0499997f, 0.0f, -40.4f, 100.0f, 1.0f, 0.0f },
    { "Drum Destroyer", "0.0.12", -34.3f, 1.78f, 1.9399999f, 100.0f, -34.2f, 100.0f, 2.0f, 1.0f },
    { "Jedi Master", "0.0.10", -34.7f, 10.0f, 0.0f, 0.0f, -21.699999f, 100.0f, 0.0f, 0.0f },
    { "Kissing the Heads", "0.0.10", -15.299999f, 8.99f, 1.9399999f, 0.0f, -47.0f, 100.0f, 1.0f, 1.0f },
    { "Mono Abuse", "0.0.12", -6.0999985f, 0.76f, 0.74f, 0.0f, -31.699999f, 100.0f, 0.0f, 1.0f },
    { "Dravik & Sorvane", "0.0.10", -15.299999f, 9.86f, 0.0f, 100.0f, -46.6f, 100.0f, 1.0f, 1.0f },
    { "Smashin the Pipes", "0.0.12", -12.799999f, 0.0f, 1.99f, 0.0f, -27.4f, 100.0f, 0.0f, 1.0f },
    { "The Boot", "0.0.10", -15.299999f, 8.99f, 1.9399999f, 0.0f, -47.0f, 100.0f, 1.0f, 1.0f },
    { "The Gritty", "0.0.10", -31.199999f, 0.66999996f, 5.92f, 0.0f, -28.4f, 100.0f, 1.0f, 1.0f },
    { "Thicken the Ivories", "0.0.12", -19.4f, 6.02f, 7.91f, 0.0f, -30.5f, 100.0f, 0.0f, 1.0f },
    { "Wounded Moose", "0.0.12", -31.0f, 1.38f, 4.06f, 0.0f, -30.0f, 100.0f, 1.0f, 1.0f },
    { "Zoredid Acoustic Energy_start", "0.0.3", -29.0f, 6.66f, 6.68f, 0.0f, -34.2f, 83.0f, 1.0f, 1.0f },
    { "Zoredid Body_start", "0.0.3", -28.6f, 2.0f, 2.99f, 0.0f, -31.6f, 100.0f, 2.0f, 0.0f },
    { "Zoredid Body02_start", "0.0.3", -37.9f, 7.7599998f, 3.05f, 0.0f, -37.7f, 100.0f, 2.0f, 1.0f },
    { "Zoredid Bone_start", "0.0.3", -24.6f, 5.22f, 0.44f, 100.0f, -44.5f, 100.0f, 2.0f, 1.0f },
    { "Zoredid Crunchy Smooth_start", "0.0.3", 0.0f, 1.23f, 0.39f, 100.0f, -46.6f, 100.0f, 2.0f, 1.0f },
    { "Zoredid Hash_start", "0.0.3", -36.9f, 2.8799999f, 0.85999995f, 100.0f, -31.199999f, 100.0f, 2.0f, 1.0f },
    { "Zoredid LV Chest_start", "0.0.3", -15.099998f, 2.77f, 1.16f, 0.0f, -34.2f, 51.0f, 1.0f, 1.0f },
    { "Zoredid Piano Jelly_start", "0.0.3", -12.799999f, 5.92f, 2.12f, 100.0f, -42.1f, 37.0f, 1.0f, 1.0f },
    { "Zoredid Piano Mousse_start", "0.0.3", -27.8f, 0.0f, 1.68f, 100.0f, -34.7f, 72.0f, 1.0f, 1.0f },
    { "808 long sustain", "0.0.12", -36.0f, 8.809999f, 0.71f, 0.0f, -28.199999f, 65.0f, 1.0f, 0.0f },
    { "808 medium sustain", "0.0.12", -36.0f, 8.179999f, 6.14f, 0.0f, -28.199999f, 65.0f, 1.0f, 0.0f },
    { "Aggressive EDM synth", "0.0.12", -20.9f, 7.79f, 6.5299997f, 33.0f, -36.4f, 100.0f, 1.0f, 0.0f },
    { "Guitar bounce", "0.0.12", -32.8f, 4.77f, 6.77f, 0.0f, -21.699999f, 100.0f, 0.0f, 0.0f },
    { "Hip hop vox comp", "0.0.12", -21.0f, 2.0f, 2.78f, 0.0f, -34.8f, 49.0f, 0.0f, 0.0f },
    { "Huge ballad snare", "0.0.12", -28.1f, 6.08f, 7.0f, 36.0f, -25.0f, 100.0f, 0.0f, 0.0f },
    { "Mix Bus Punchy", "0.0.12", -29.4f, 8.059999f, 6.7999997f, 62.0f, -26.3f, 70.0f, 0.0f, 0.0f },
    { "Old School Drum Loop", "0.0.12", -15.799999f, 7.43f, 9.3f, 0.0f, -35.6f, 100.0f, 0.0f, 1.0f },
    { "Pumping synth Tron", "0.0.12", -21.6f, 5.39f, 6.8799996f, 90.0f, -30.1f, 100.0f, 0.0f, 0.0f },
    { "Rim Clap Limited & wide", "0.0.12", -11.099999f, 7.56f, 8.99f, 88.0f, -28.699999f, 100.0f, 1.0f, 0.0f },
};

// Zero-based and both inclusive, so nine documents fall in this range. A row inserted before or
// inside the group moves its bounds, and these two numbers must move with it.
constexpr int firstArtistPreset = 15, lastArtistPreset = 23;

// The children each group of documents lists, in its order.
juce::StringArray childIds (int index)
{
    // Document 0 is alone in listing OUTTRIM, which makes ten children; valueOf gives it 0.
    if (index == 0)
        return { "HPF", "INPUT", "METER", "MIX", "MODE", "OUTPUT", "OUTTRIM", "PAD", "RELEASE", "SLOPE" };
    // Here BYPASS is added in front and MODE comes last, while the other two lists are in
    // alphabetical order.
    if (index >= firstArtistPreset && index <= lastArtistPreset)
        return { "BYPASS", "HPF", "INPUT", "METER", "MIX", "OUTPUT", "PAD", "RELEASE", "SLOPE", "MODE" };
    return { "HPF", "INPUT", "METER", "MIX", "MODE", "OUTPUT", "PAD", "RELEASE", "SLOPE" };
}

// Finds the value by comparing the id with each name in turn. An id without a pair is not an error
// but gives 0, so a new parameter in childIds needs its pair here too, or it is written as 0 in
// each document that lists it.
float valueOf (const FactoryPreset& preset, const juce::String& id)
{
    const std::pair<const char*, float> values[] = { { "INPUT", preset.input },   { "SLOPE", preset.slope },
                                                     { "RELEASE", preset.release }, { "HPF", preset.hpf },
                                                     { "OUTPUT", preset.output }, { "MIX", preset.mix },
                                                     { "PAD", preset.pad },       { "MODE", preset.mode } };
    for (const auto& [parameterId, value] : values)
        if (id == parameterId)
            return value;
    return 0.0f; // METER, OUTTRIM and BYPASS
}

// Builds the whole document in memory: four properties on the root, then one PARAM child per id.
// The index picks both the table row and the child list and is not checked here, so it must lie
// between 0 and 33.
juce::ValueTree documentTree (int index)
{
    const auto& preset = presets[index];
    juce::ValueTree tree ("Parameters");
    tree.setProperty ("presetName", juce::String::fromUTF8 (preset.name), nullptr);
    tree.setProperty ("companyName", "Quorvatone", nullptr);
    tree.setProperty ("pluginName", "QV Halvern 470 Levelwright", nullptr);
    tree.setProperty ("version", preset.version, nullptr);
    for (const auto& id : childIds (index))
    {
        // For document 0 the INPUT child carries the id INPUT and the value -25. Children are
        // appended in the order of childIds, and the XML keeps that order.
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        // The parameter state keeps single-precision values widened to double.
        child.setProperty ("value", (double) valueOf (preset, id), nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}
} // namespace

// Exit status 2 means a wrong number of arguments, 1 a folder or file that could not be made, and
// 0 that every document was written. The loop stops at the first failure and leaves the files
// written before it in place.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // A relative argument is resolved against the working directory; getChildFile takes an
    // absolute one as it is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // A folder that already exists counts as success, so the program can be run again over its own
    // output.
    if (! folder.createDirectory())
        return 1;

    for (int index = 0; index < (int) std::size (presets); ++index)
    {
        // Two digits keep the names in table order when sorted: index 7 gives factory07.preset and
        // 33 gives factory33.preset.
        const auto file = folder.getChildFile ("factory" + juce::String (index).paddedLeft ('0', 2) + ".preset");
        if (! documentTree (index).createXml()->writeTo (file))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
