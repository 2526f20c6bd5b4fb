#include "EmbeddedImage.h"

#include "BinaryData.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace
{
// The framework's key for a picture from memory: the address of its data.
juce::int64 cacheKeyOf (const void* data) { return (juce::int64) (juce::pointer_sized_int) data; }

// Width times height from the PNG header, the measure of a picture's decoding
// work; 0 when the data is too short to hold one.
juce::int64 pixelCountOf (const EmbeddedPicture& picture)
{
    constexpr int widthOffset = 16, heightOffset = 20;
    if (picture.size < heightOffset + 4)
        return 0;
    const auto* bytes = static_cast<const juce::uint8*> (picture.data);
    return (juce::int64) juce::ByteOrder::bigEndianInt (bytes + widthOffset)
           * (juce::int64) juce::ByteOrder::bigEndianInt (bytes + heightOffset);
}

// Largest first, so that no large picture is left to start last.
std::vector<EmbeddedPicture> picturesMissingFromCache()
{
    auto pictures = embeddedPictures();
    pictures.erase (std::remove_if (pictures.begin(), pictures.end(),
                                    [] (const EmbeddedPicture& picture)
                                    { return juce::ImageCache::getFromHashCode (cacheKeyOf (picture.data)).isValid(); }),
                    pictures.end());
    std::sort (pictures.begin(), pictures.end(),
               [] (const auto& a, const auto& b) { return pixelCountOf (a) > pixelCountOf (b); });
    return pictures;
}

// The calling thread and up to one worker per further core take the pictures in turn.
std::vector<juce::Image> decodeSideBySide (const std::vector<EmbeddedPicture>& pictures)
{
    std::vector<juce::Image> images (pictures.size());
    std::atomic<size_t> next { 0 };
    const auto decodeInTurn = [&]
    {
        for (auto i = next++; i < pictures.size(); i = next++)
            images[i] = juce::ImageFileFormat::loadFrom (pictures[i].data, (size_t) pictures[i].size);
    };

    const auto threads = std::min ((size_t) std::thread::hardware_concurrency(), pictures.size());
    std::vector<std::thread> workers;
    try
    {
        while (workers.size() + 1 < threads)
            workers.emplace_back (decodeInTurn);
    }
    catch (const std::system_error&)
    {
        // No more threads to be had: the ones started and this one decode the rest.
    }
    decodeInTurn();
    for (auto& worker : workers)
        worker.join();
    return images;
}
} // namespace

juce::Image loadEmbeddedImage (const void* data, int size)
{
    return juce::SoftwareImageType().convert (juce::ImageCache::getFromMemory (data, size));
}

std::vector<EmbeddedPicture> embeddedPictures()
{
    std::vector<EmbeddedPicture> pictures;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto* name = BinaryData::namedResourceList[i];
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        if (juce::String (BinaryData::getNamedResourceOriginalFilename (name)).endsWithIgnoreCase (".png"))
            pictures.push_back ({ data, size });
    }
    return pictures;
}

void decodeEmbeddedPicturesIntoCache()
{
    const auto pictures = picturesMissingFromCache();
    const auto images = decodeSideBySide (pictures);
    // On this thread, after the workers: the cache starts its expiry timer here.
    for (size_t i = 0; i < pictures.size(); ++i)
        juce::ImageCache::addImageToCache (images[i], cacheKeyOf (pictures[i].data));
}
