// Knobs drawn as one cell of a film strip, one strip per finish.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The cell of a 100-frame rotary strip that shows a knob at this proportion of
// its range (0 = minimum, 99 = maximum); a proportion beyond either end shows
// that end, one that is no finite number the minimum.
int rotaryStripFrame (float proportion);
// The switch position (0, 1 or 2) that a three-position knob shows, held the
// same way.
int switchPosition (float proportion);

// What both strip look-and-feels share: the finish flag the knob panel writes.
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // True for the vintage finish, false for the modern one.
    bool modeFlag = false;
};

// A 10-by-10 grid of frames per finish; a mask, when present, trims each frame's edges.
class RotaryStripLookAndFeel : public FilmStripLookAndFeel
{
public:
    struct Pictures
    {
        juce::Image vintageStrip, modernStrip, vintageMask, modernMask;
    };
    explicit RotaryStripLookAndFeel (Pictures pictures);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion, float, float,
                           juce::Slider&) override;

private:
    Pictures pictures;
};

// A column of three cells per finish; each finish orders its rows its own way.
class SwitchStripLookAndFeel : public FilmStripLookAndFeel
{
public:
    using RowOfPosition = std::array<int, 3>;
    SwitchStripLookAndFeel (juce::Image vintageStrip, RowOfPosition vintageRows, juce::Image modernStrip,
                            RowOfPosition modernRows);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion, float, float,
                           juce::Slider&) override;

private:
    juce::Image vintageStrip, modernStrip;
    RowOfPosition vintageRows, modernRows;
};
