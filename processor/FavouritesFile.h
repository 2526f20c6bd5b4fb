// The favourites file in the data folder, which every instance of the plug-in
// shares, in this process or in another: read whole from one handle, replaced
// whole through the checked write, and changed only under the folder's lock so
// that no instance writes back a list that misses another instance's change.
#pragma once

#include <juce_core/juce_core.h>

namespace favouritesfile
{
enum class Reading
{
    entries,    // a JSON array: its strings are the entries
    missing,    // nothing there yet (or a dangling link)
    damaged,    // read, but no JSON array that may be parsed
    untouchable // not read: permissions, no regular file, too large
};

struct Contents
{
    Reading reading = Reading::missing;
    // The array's strings in file order; elements of other kinds are left out.
    juce::StringArray entries;
};

Contents read (const juce::File& file);

// Writes the entries as the framework's JSON writer makes an array, through a
// link to its target. A file that read as untouchable is left exactly as it is,
// as is everything on any failure; the caller ignores failures, so none is told.
void write (const juce::File& file, const juce::StringArray& entries);

// While it lives, no other lock on the same folder, in this process or another,
// may be taken: it waits for one another instance holds, which that does only
// for one read and one write of the favourites file. Never nest two.
class FolderLock
{
public:
    explicit FolderLock (const juce::File& folder);
    ~FolderLock();

    FolderLock (const FolderLock&) = delete;
    FolderLock& operator= (const FolderLock&) = delete;

private:
#if JUCE_WINDOWS
    juce::InterProcessLock lock;
#else
    int descriptor = -1;
#endif
};
} // namespace favouritesfile
