// Pictures compiled into the module, decoded once through the image cache.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The embedded PNG as an in-memory software image (a null image when it does
// not decode). The cache hands a second editor the picture it already decoded.
juce::Image loadEmbeddedImage (const void* data, int size);

struct EmbeddedPicture
{
    const void* data;
    int size;
};

// Every PNG compiled into the module.
std::vector<EmbeddedPicture> embeddedPictures();

// Decodes the embedded pictures the image cache does not hold yet on several
// threads at once and adds them to the cache under the keys that
// juce::ImageCache::getFromMemory looks up, so that the components built next
// find their pictures there instead of decoding them one after another.
// Message thread only; every worker has finished when it returns.
void decodeEmbeddedPicturesIntoCache();
