#include "FavouritesFile.h"
#include "CheckedFiles.h"
#include "PresetFiles.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

namespace favouritesfile
{
namespace
{
Reading readingOf (checkedfiles::ReadStatus status)
{
    switch (status)
    {
        case checkedfiles::ReadStatus::read:
            return Reading::entries;
        case checkedfiles::ReadStatus::missing:
            return Reading::missing;
        case checkedfiles::ReadStatus::notAFile:
        case checkedfiles::ReadStatus::tooLarge:
        case checkedfiles::ReadStatus::unreadable:
            break;
    }
    return Reading::untouchable;
}
} // namespace

Contents read (const juce::File& file)
{
    Contents contents;
    const auto bytes = checkedfiles::readBounded (file, presetfiles::maximumFavouritesFileSize);
    contents.reading = readingOf (bytes.status);
    if (contents.reading != Reading::entries)
        return contents;

    const auto text = presetfiles::utf8Text (bytes.bytes.getData(), bytes.bytes.getSize());
    const auto parsed = text ? presetfiles::parseShallowJson (*text) : juce::var();
    const auto* elements = parsed.getArray();
    if (elements == nullptr)
    {
        contents.reading = Reading::damaged;
        return contents;
    }
    for (const auto& element : *elements)
        if (element.isString())
            contents.entries.add (element.toString());
    return contents;
}

void write (const juce::File& file, const juce::StringArray& entries)
{
    if (read (file).reading == Reading::untouchable)
        return;
    file.getParentDirectory().createDirectory();
    checkedfiles::replaceContent (file, juce::JSON::toString (juce::var (entries)));
}

#if JUCE_WINDOWS
FolderLock::FolderLock (const juce::File& folder)
    : lock ("favourites-" + juce::String::toHexString (folder.getFullPathName().toLowerCase().hashCode64()))
{
    lock.enter();
}

FolderLock::~FolderLock() { lock.exit(); }
#else
// The lock is the folder's own: it needs no file of its own, and the system
// lifts it when a process that holds it ends. The system queues the waiters,
// so an instance that clicks without pause cannot starve another; waiting
// with polls could.
FolderLock::FolderLock (const juce::File& folder)
    : descriptor (::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    while (descriptor >= 0 && ::flock (descriptor, LOCK_EX) != 0 && errno == EINTR)
        ;
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0)
        ::close (descriptor);
}
#endif
} // namespace favouritesfile
