// The picture families the program draws.
#pragma once

#include "Layout.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace halvern::artwork
{
struct Picture
{
    juce::String fileName;
    juce::Image image;
};

using Pictures = std::vector<Picture>;

struct PanelArt
{
    juce::Image picture;
    // The same, before the lamp drawn in its own opaque strip was printed.
    juce::Image withoutThresholdLamp;
};

PanelArt renderPanel (Finish finish);
Pictures panelPictures (const PanelArt& vintage, const PanelArt& modern);

// A 10 x 10 strip of the knob from minimum to maximum, and its mask if it has one.
Pictures renderKnob (Finish finish, const KnobSpec& spec, const PanelArt& panel);

// The three positions of a switch, one per row, in the order the strip lists them.
Pictures renderSwitch (Finish finish, const SwitchSpec& spec);

// The lit lamps of a finish.
Pictures renderLamps (Finish finish, const PanelArt& panel);

// The sheet of 210 needle positions, and the window mask where the finish has one.
Pictures renderMeter (Finish finish);

// The maker's emblem shown in the footer.
Pictures renderEmblem();

// The header's word mark, update badge and button faces, and the menu's row icons.
Pictures renderHeaderArt();

// The preset bar's background, arrows and hearts.
Pictures renderPresetPanelArt();

// The product's word mark and the close icon of the dialogs.
Pictures renderDialogArt();

// The about dialog's picture of the vintage front panel in its rack frame.
Pictures renderAboutPicture (const PanelArt& vintage);
} // namespace halvern::artwork
