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

// A mouse event on the component at a point in its own coordinates.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys buttons = {});

// The component in a window of its own, fed mouse events through that window
// as the window system would, so that desktop-wide mouse listeners see them
// too. Points are in the component's coordinates.
class OnScreen
{
public:
    explicit OnScreen (juce::Component& component);
    ~OnScreen();

    void press (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position)
    {
        press (position);
        release (position);
    }
    // Presses the left button at `from`, moves to `to` in a few steps and releases there.
    void drag (juce::Point<float> from, juce::Point<float> to);

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons);

    juce::Component& component;
};

// The component drawn on its own at its own size.
juce::Image snapshotOf (juce::Component& component);

// The colour of an image at a point, for comparing drawn frames with the artwork.
juce::Colour pixelAt (const juce::Image& image, int x, int y);

// How many pixels of the area differ between two images.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);
// How many pixels of two images differ in any byte; -1 when the images differ
// in size or pixel format.
int differingPixels (const juce::Image& a, const juce::Image& b);
} // namespace halvern::test
