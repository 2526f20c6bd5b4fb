// Driving editor components by hand: synthetic mouse drags and snapshots.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvern::test
{
// Presses the left button in the middle of the component, drags it by
// (dx, dy) in the component's coordinates in a few steps, and calls `whileHeld`
// before releasing.
void dragComponent (juce::Component& component, float dx, float dy, const std::function<void()>& whileHeld = {});

// Runs the message loop for a while, so that async work and timers happen.
void settle (int milliseconds = 30);

// Presses the given mouse buttons in the middle of the component.
void pressComponent (juce::Component& component, juce::ModifierKeys buttons);

// Moves the mouse to a point of a component on the desktop, as its window
// would report it.
void hoverAt (juce::Component& window, juce::Point<float> position);

// The component drawn on its own at its own size.
juce::Image snapshotOf (juce::Component& component);

// The colour of an image at a point, for comparing drawn frames with the artwork.
juce::Colour pixelAt (const juce::Image& image, int x, int y);
} // namespace halvern::test
