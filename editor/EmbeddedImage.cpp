#include "EmbeddedImage.h"

juce::Image loadEmbeddedImage (const void* data, int size)
{
    return juce::SoftwareImageType().convert (juce::ImageCache::getFromMemory (data, size));
}
