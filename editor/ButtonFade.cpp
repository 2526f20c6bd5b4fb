/*
 * Ties a button's opacity to its state: the setup installs a state-change callback, and each call
 * picks a target alpha and animates towards it.
 */
#include "ButtonFade.h"
#include "HostKeys.h"

void fadeToButtonState (juce::Button& button, float normalAlpha, float overAlpha, float downAlpha)
{
    // A toggled-on button keeps this value whatever the mouse does, so hovering over it or leaving
    // it starts no fade to another alpha.
    float target = downAlpha;
    if (! button.getToggleState())
    {
        switch (button.getState())
        {
            case juce::Button::buttonNormal: target = normalAlpha; break;
            case juce::Button::buttonOver: target = overAlpha; break;
            case juce::Button::buttonDown: target = downAlpha; break;
            default: return;
        }
    }
    if (button.getAlpha() == target)
        return;
    // The current bounds are passed as the final ones, so only the alpha moves; a position set
    // during the fade would compete with the animation.
    juce::Desktop::getInstance().getAnimator().animateComponent (&button, button.getBounds(), target, 250, false, 0.0,
                                                                 0.0);
}

void setUpFadingImageButton (juce::ImageButton& button, const juce::Image& image, const juce::Image& downImage,
                             const float& normalAlpha, const float& overAlpha, const float& downAlpha)
{
    button.onStateChange = [&button, &normalAlpha, &overAlpha, &downAlpha] {
        fadeToButtonState (button, normalAlpha, overAlpha, downAlpha);
    };
    // The closing 0.0f is the hit-test alpha threshold: transparent pixels take clicks too, so the
    // whole button area responds.
    button.setImages (false, true, true, image, normalAlpha, {}, image, overAlpha, {}, downImage, downAlpha, {}, 0.0f);
    leaveKeysToHost (button);
}
