/*
 * Drives JUCE components without a user and compares what they draw. Input takes one of two
 * routes: dragComponent and pressComponent call a component's mouse handlers directly with a
 * made-up event, while hoverAt and OnScreen hand raw events to the window's peer and leave JUCE to
 * find the target. The second route needs a component on the desktop, which OnScreen sees to for
 * as long as it lives. Effects that wait for messages or timers appear only once settle has run.
 */
#include "EditorTestSupport.h"

#include <cstring>

namespace halvern::test
{
namespace
{
// Positions are in the component's own coordinates. The event and its press share one time, so a
// handler that asks how long the button was held gets zero.
juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                             juce::ModifierKeys buttons, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, buttons, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &component, &component, now, downPosition, now, 1, dragged);
}

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
} // namespace

void dragComponent (juce::Component& component, float dx, float dy, const std::function<void()>& whileHeld)
{
    const auto start = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEvent (component, start, start, leftButton, false));
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step)
    {
        // Measured from the start and not from the last step: with dx 80 the moves are at 10, 20
        // and so on up to 80, and no rounding builds up.
        const auto position = start + juce::Point<float> (dx, dy) * ((float) step / steps);
        component.mouseDrag (mouseEvent (component, position, start, leftButton, true));
    }
    // The default is an empty function, and calling that would throw.
    if (whileHeld)
        whileHeld();
    // Still marked as dragged, so the component does not take the release for a click.
    component.mouseUp (mouseEvent (component, start + juce::Point<float> (dx, dy), start, {}, true));
}

// Must be called on the message thread. It runs for the whole time given even when nothing is
// queued, so every call costs that long.
void settle (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// Sends no release, so the component is left as if the button were still held.
void pressComponent (juce::Component& component, juce::ModifierKeys buttons)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEvent (component, centre, centre, buttons, false));
}

void hoverAt (juce::Component& window, juce::Point<float> position)
{
    // Components ask the pointer where it is, and hear of it entering and
    // leaving from their window's events: both must agree.
    juce::Desktop::setMousePosition (window.localPointToGlobal (position).roundToInt());
    // The position goes to the peer unconverted, so the component must be the one that was put on
    // the desktop: a child's own points would land elsewhere in the window.
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons)
{
    return mouseEvent (component, position, position, buttons, false);
}

// Keeps only a reference, so the component must outlive this object, whose destructor takes it off
// the desktop again.
OnScreen::OnScreen (juce::Component& componentToShow) : component (componentToShow)
{
    component.addToDesktop (0);
    component.setVisible (true);
}

OnScreen::~OnScreen() { component.removeFromDesktop(); }

void OnScreen::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = component.getPeer();
    jassert (peer != nullptr);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

// Press and release differ only in the buttons sent: JUCE compares them with the buttons held
// before to tell which it was.
void OnScreen::press (juce::Point<float> position, juce::ModifierKeys button) { send (position, button); }
void OnScreen::release (juce::Point<float> position) { send (position, {}); }

void OnScreen::drag (juce::Point<float> from, juce::Point<float> to)
{
    press (from);
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step)
        send (from + (to - from) * ((float) step / steps), leftButton);
    // The eighth step already reached `to`, so the release adds no movement.
    release (to);
}

juce::Image snapshotOf (juce::Component& component)
{
    // At scale 1 one image pixel is one unit of the component, so tests can use layout coordinates
    // as pixel positions.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::Colour pixelAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }

// Points outside an image read as transparent, so any part of the area beyond both images counts
// as equal.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // Also keeps the byte comparison below within both images, as it takes its sizes from the
    // first alone.
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return -1;
    // Compared line by line, as the embedded pictures are large.
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    // Counts only the bytes that hold pixels, since a line may end in padding: 3000 pixels of 4
    // bytes make 12000.
    const auto lineBytes = (size_t) (first.width * first.pixelStride);
    int differing = 0;
    // Pixels are looked at one by one only in lines that differ somewhere.
    for (int y = 0; y < first.height; ++y)
        if (std::memcmp (first.getLinePointer (y), second.getLinePointer (y), lineBytes) != 0)
            for (int x = 0; x < first.width; ++x)
                differing += std::memcmp (first.getPixelPointer (x, y), second.getPixelPointer (x, y),
                                          (size_t) first.pixelStride) != 0;
    return differing;
}
} // namespace halvern::test
