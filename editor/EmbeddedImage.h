// Pictures compiled into the module, decoded once through the image cache.
#pragma once

#include <juce_graphics/juce_graphics.h>

// The embedded PNG as an in-memory software image (a null image when it does
// not decode). The cache hands a second editor the picture it already decoded.
juce::Image loadEmbeddedImage (const void* data, int size);
