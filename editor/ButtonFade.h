// Image buttons that fade in while hovered or held: the logo, the preset
// arrows and the favourite heart.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Animates the button's opacity over 250 ms to the alpha of its state (the
// held one while it is toggled on); nothing when it is there already.
void fadeToButtonState (juce::Button& button, float normalAlpha, float overAlpha, float downAlpha);

// Normal and hover show `image`, pressed (and toggled on) `downImage`, each at
// its alpha, rescaled with the button keeping their proportions; every state
// change starts the fade. The alphas are read at each change, so they must
// live as long as the button. The button leaves the keys to the host.
void setUpFadingImageButton (juce::ImageButton& button, const juce::Image& image, const juce::Image& downImage,
                             const float& normalAlpha, const float& overAlpha, const float& downAlpha);
