#include "QVLogo.h"

#include "BinaryData.h"

QVLogo::QVLogo (const juce::String&) : juce::ImageButton ("")
{
    logoImage = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
    onStateChange = [this] { fadeToState(); };
    setImages (false, true, true, logoImage, normalAlpha, {}, logoImage, overAlpha, {}, logoImage, downAlpha, {}, 0.0f);
}

void QVLogo::fadeToState()
{
    float target = downAlpha;
    if (! getToggleState())
    {
        switch (getState())
        {
            case buttonNormal: target = normalAlpha; break;
            case buttonOver: target = overAlpha; break;
            case buttonDown: target = downAlpha; break;
            default: return;
        }
    }
    if (getAlpha() == target)
        return;
    juce::Desktop::getInstance().getAnimator().animateComponent (this, getBounds(), target, 250, false, 0.0, 0.0);
}
