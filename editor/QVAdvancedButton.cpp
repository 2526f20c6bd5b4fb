/*
 * Sets up a toggle whose faces are fully transparent yet still take clicks.
 */
#include "QVAdvancedButton.h"
#include "HostKeys.h"

#include "BinaryData.h"

QVAdvancedButton::QVAdvancedButton() : juce::ImageButton ("")
{
    // multiplyAllAlphas changes pixels in place, so it needs a copy; the cached picture may be
    // shared.
    pressedImage = juce::ImageCache::getFromMemory (BinaryData::button_pressed_png, BinaryData::button_pressed_pngSize)
                       .createCopy();
    releasedImage = juce::ImageCache::getFromMemory (BinaryData::button_released_png, BinaryData::button_released_pngSize)
                        .createCopy();
    // The faces are kept but never shown: the header paints the switch itself.
    pressedImage.multiplyAllAlphas (0.0f);
    releasedImage.multiplyAllAlphas (0.0f);

    // The final 0 is the hit-test alpha threshold, which lets transparent pixels accept clicks.
    setImages (false, true, true, releasedImage, 1.0f, {}, releasedImage, 1.0f, {}, pressedImage, 1.0f, {}, 0.0f);
    setToggleable (true);
    setClickingTogglesState (true);
    setToggleState (false, juce::dontSendNotification);
    leaveKeysToHost (*this);
}
