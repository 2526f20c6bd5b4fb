#include "EditorTestSupport.h"

namespace halvern::test
{
namespace
{
juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                             bool buttonDown, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(), 1.0f, 0.0f,
                             0.0f, 0.0f, 0.0f, &component, &component, now, downPosition, now, 1, dragged);
}
} // namespace

void dragComponent (juce::Component& component, float dx, float dy, const std::function<void()>& whileHeld)
{
    const auto start = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEvent (component, start, start, true, false));
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step)
    {
        const auto position = start + juce::Point<float> (dx, dy) * ((float) step / steps);
        component.mouseDrag (mouseEvent (component, position, start, true, true));
    }
    if (whileHeld)
        whileHeld();
    component.mouseUp (mouseEvent (component, start + juce::Point<float> (dx, dy), start, false, true));
}

juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::Colour pixelAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }
} // namespace halvern::test
