#include "CheckedFiles.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cerrno>
 #include <climits>
 #include <cstdlib>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace checkedfiles
{
namespace
{
constexpr size_t readChunkSize = 64 * 1024;

// Appends what the reader gives, a chunk at a time, until it gives nothing or
// more than maximumSize bytes have come.
template <typename ReadChunk>
ReadResult readUpTo (juce::int64 maximumSize, ReadChunk&& readChunk)
{
    ReadResult result;
    char chunk[readChunkSize];
    for (;;)
    {
        const auto count = readChunk (chunk, sizeof (chunk));
        if (count < 0)
        {
            result.status = ReadStatus::unreadable;
            result.bytes.reset();
            return result;
        }
        if (count == 0)
            break;
        result.bytes.append (chunk, (size_t) count);
        if ((juce::int64) result.bytes.getSize() > maximumSize)
        {
            result.status = ReadStatus::tooLarge;
            result.bytes.reset();
            return result;
        }
    }
    result.status = ReadStatus::read;
    return result;
}

// A name of its own that stays short whatever the target's name is, so that
// every name the file system takes can be written through it.
juce::String temporaryName()
{
    return ".qvtmp-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).paddedLeft ('0', 16);
}

#if ! JUCE_WINDOWS
struct Descriptor
{
    explicit Descriptor (int descriptor) : fd (descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    // Closing reports write errors some file systems hold back until then.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close (closing) == 0;
    }
    int fd;
};

ReadStatus statusOfFailedOpen (int error)
{
    return error == ENOENT || error == ENOTDIR ? ReadStatus::missing : ReadStatus::unreadable;
}

bool writeAll (int fd, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= (size_t) written;
    }
    return true;
}

// The path the bytes go to: a link's target, resolved all the way. Empty for a
// dangling link or a loop of links, which no write may follow.
std::string writeTarget (const std::string& path)
{
    struct stat info;
    if (::lstat (path.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath (path.c_str(), resolved) != nullptr ? std::string (resolved) : std::string();
}

void syncFolderOf (const std::string& path)
{
    const auto folder = juce::File (juce::String::fromUTF8 (path.c_str())).getParentDirectory().getFullPathName();
    Descriptor descriptor (::open (folder.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.fd >= 0)
        ::fsync (descriptor.fd);
}

// Writes the bytes into a new file beside the target, flushed to the disk and
// carrying the target's permissions, and renames it over the target.
bool replaceThroughTemporary (const std::string& target, const struct stat* existing, const void* data, size_t size)
{
    const auto folder = juce::File (juce::String::fromUTF8 (target.c_str())).getParentDirectory();
    const auto temporary = folder.getChildFile (temporaryName()).getFullPathName().toStdString();

    // A new file gets the permissions the user's mask gives any new file.
    Descriptor descriptor (::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (descriptor.fd < 0)
        return false;

    bool ok = writeAll (descriptor.fd, static_cast<const char*> (data), size);
    if (ok && existing != nullptr)
    {
        // Only a privileged writer can give the file back to its owner, and
        // one must: the owner could no longer replace it otherwise.
        if (::geteuid() == 0)
            ok = ::fchown (descriptor.fd, existing->st_uid, existing->st_gid) == 0;
        ok = ok && ::fchmod (descriptor.fd, existing->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync (descriptor.fd) == 0;
    ok = descriptor.close() && ok;
    ok = ok && ::rename (temporary.c_str(), target.c_str()) == 0;
    if (! ok)
    {
        ::unlink (temporary.c_str());
        return false;
    }
    syncFolderOf (target);
    return true;
}
#endif
} // namespace

ReadResult readBounded (const juce::File& file, juce::int64 maximumSize)
{
    ReadResult result;
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return result;

#if JUCE_WINDOWS
    if (! file.exists())
        return result;
    if (! file.existsAsFile())
    {
        result.status = ReadStatus::notAFile;
        return result;
    }
    juce::FileInputStream in (file);
    if (in.failedToOpen())
    {
        result.status = ReadStatus::unreadable;
        return result;
    }
    // Read until the handle gives no more, whatever size the file reported.
    return readUpTo (maximumSize, [&] (char* buffer, size_t capacity) { return (juce::int64) in.read (buffer, (int) capacity); });
#else
    // Opening without blocking: a FIFO would otherwise wait for a writer here.
    Descriptor descriptor (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (descriptor.fd < 0)
    {
        result.status = statusOfFailedOpen (errno);
        return result;
    }

    struct stat info;
    if (::fstat (descriptor.fd, &info) != 0)
    {
        result.status = ReadStatus::unreadable;
        return result;
    }
    if (! S_ISREG (info.st_mode))
    {
        result.status = ReadStatus::notAFile;
        return result;
    }

    return readUpTo (maximumSize, [&] (char* buffer, size_t capacity) {
        for (;;)
        {
            const auto count = ::read (descriptor.fd, buffer, capacity);
            if (count >= 0 || errno != EINTR)
                return (juce::int64) count;
        }
    });
#endif
}

bool isRegularFile (const juce::File& file)
{
#if JUCE_WINDOWS
    return file.existsAsFile();
#else
    struct stat info;
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
#endif
}

bool replaceContent (const juce::File& file, const void* data, size_t size)
{
    if (file.getFullPathName().isEmpty())
        return false;

#if JUCE_WINDOWS
    if (file.isDirectory() || (file.existsAsFile() && ! file.hasWriteAccess()))
        return false;
    const auto temporary = file.getParentDirectory().getChildFile (temporaryName());
    bool ok = false;
    {
        juce::FileOutputStream out (temporary);
        ok = out.openedOk() && out.write (data, size);
        out.flush();
        ok = ok && out.getStatus().wasOk();
    }
    ok = ok && temporary.replaceFileIn (file);
    if (! ok)
        temporary.deleteFile();
    return ok;
#else
    const auto target = writeTarget (file.getFullPathName().toStdString());
    if (target.empty())
        return false;

    struct stat existing;
    if (::stat (target.c_str(), &existing) == 0)
    {
        if (! S_ISREG (existing.st_mode) || ::access (target.c_str(), W_OK) != 0)
            return false;
        return replaceThroughTemporary (target, &existing, data, size);
    }
    return errno == ENOENT && replaceThroughTemporary (target, nullptr, data, size);
#endif
}

bool replaceContent (const juce::File& file, const juce::String& text)
{
    return replaceContent (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace checkedfiles
