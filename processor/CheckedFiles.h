// Reading and writing the plug-in's own files (presets, favourites, settings)
// when the path may name anything: a link, a folder, a FIFO, a device, a file
// another process is replacing, or a disk that fills up half-way.
#pragma once

#include <juce_core/juce_core.h>

namespace checkedfiles
{
enum class ReadStatus
{
    read,       // bytes holds the whole file
    missing,    // nothing at the path (a dangling link included)
    notAFile,   // a folder, a FIFO, a device or a socket, after links
    tooLarge,   // longer than the bound, whatever size it reported
    unreadable  // there, but it could not be opened or read (permissions, I/O)
};

struct ReadResult
{
    ReadStatus status = ReadStatus::missing;
    juce::MemoryBlock bytes;
};

// The file's bytes, read from the one handle opened, to its end. Only a regular
// file (after links) is read, never blocking on what it is, and never more than
// maximumSize + 1 bytes.
ReadResult readBounded (const juce::File& file, juce::int64 maximumSize);

// Whether the path names a regular file after links, found without opening it.
bool isRegularFile (const juce::File& file);

// Replaces the file's content with the bytes, or leaves everything as it was.
// A link is written through to its target (a dangling one fails); a folder, a
// device or a file the user may not write is never replaced. The bytes go to a
// temporary file with a short name in the target's folder, which is flushed and
// checked before it is renamed over the target, keeping the target's permissions.
// Returns false, leaving no temporary file, on any failure.
bool replaceContent (const juce::File& file, const void* data, size_t size);
bool replaceContent (const juce::File& file, const juce::String& text);
} // namespace checkedfiles
