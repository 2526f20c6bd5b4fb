// The one reader and the one writer of the plug-in's files, on paths that name
// links, folders, FIFOs, devices, files the user may not touch, and a disk that
// fails a write half-way.
#include "CheckedFiles.h"
#include "ChildTest.h"
#include "FileKinds.h"
#include "HangGuard.h"
#include "ProcessTemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvern::test;
using checkedfiles::ReadStatus;

namespace
{
constexpr int blockingLimitMs = 10000;

class CheckedFilesTest : public testing::Test
{
protected:
    CheckedFilesTest() : folder (processTemporaryFolder().getNonexistentChildFile ("halvern-files", ""))
    {
        folder.createDirectory();
        // The unprivileged children work in here too.
        ::chmod (pathOf (folder).c_str(), 0777);
    }
    ~CheckedFilesTest() override { folder.deleteRecursively(); }

    juce::File write (const char* name, const juce::String& text) const
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    juce::File link (const char* name, const std::string& target) const
    {
        return makeLink (folder.getChildFile (name), juce::String (target));
    }

    juce::StringArray entries() const { return namesIn (folder); }

    static mode_t modeOf (const juce::File& file) { return statusOf (file).st_mode; }

    static juce::String textOf (const juce::File& file) { return file.loadFileAsString(); }

    juce::File folder;
};

juce::String contentOf (const checkedfiles::ReadResult& result) { return result.bytes.toString(); }
} // namespace

TEST_F (CheckedFilesTest, ReadsOnlyRegularFilesWithinTheBoundWithoutBlocking)
{
    const auto fifo = folder.getChildFile ("Pipe");
    ASSERT_EQ (::mkfifo (pathOf (fifo).c_str(), 0666), 0);
    const auto regular = write ("ten", "0123456789");

    struct Case
    {
        const char* what;
        juce::File file;
        juce::int64 bound;
        ReadStatus status;
        juce::String text;
    };
    const Case cases[] = {
        { "a file within the bound", regular, 10, ReadStatus::read, "0123456789" },
        { "a file one byte over the bound", regular, 9, ReadStatus::tooLarge, "" },
        { "an empty file", write ("empty", ""), 10, ReadStatus::read, "" },
        { "a link to a file", link ("link", pathOf (regular)), 10, ReadStatus::read, "0123456789" },
        { "nothing", folder.getChildFile ("none"), 10, ReadStatus::missing, "" },
        { "a path through a file", regular.getChildFile ("x"), 10, ReadStatus::missing, "" },
        { "a dangling link", link ("dangling", pathOf (folder.getChildFile ("gone"))), 10, ReadStatus::missing, "" },
        { "a folder", folder, 10, ReadStatus::notAFile, "" },
        { "a FIFO", fifo, 10, ReadStatus::notAFile, "" },
        { "a link to a FIFO", link ("to-pipe", pathOf (fifo)), 10, ReadStatus::notAFile, "" },
        { "a link to a device that never ends", link ("zero", "/dev/zero"), 10, ReadStatus::notAFile, "" },
        { "a device", juce::File ("/dev/null"), 10, ReadStatus::notAFile, "" },
        { "no path", juce::File(), 10, ReadStatus::missing, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const HangGuard guard (c.what, blockingLimitMs);
        const auto result = checkedfiles::readBounded (c.file, c.bound);
        EXPECT_EQ (result.status, c.status);
        EXPECT_EQ (contentOf (result), c.text);
        EXPECT_EQ (checkedfiles::isRegularFile (c.file), c.status == ReadStatus::read || c.status == ReadStatus::tooLarge);
    }
}

TEST_F (CheckedFilesTest, ReplacesContentKeepingPermissionsAndLeavingNoTemporaryFile)
{
    const auto existing = write ("settings", "old");
    ::chmod (pathOf (existing).c_str(), 0640);
    ASSERT_TRUE (checkedfiles::replaceContent (existing, juce::String ("new content")));
    EXPECT_EQ (textOf (existing), "new content");
    EXPECT_EQ (modeOf (existing) & 07777, 0640u);

    // A new file gets what the user's mask leaves of read and write for all.
    const auto mask = ::umask (022);
    ::umask (mask);
    const auto created = folder.getChildFile ("created");
    ASSERT_TRUE (checkedfiles::replaceContent (created, juce::String ("x")));
    EXPECT_EQ (modeOf (created) & 07777, 0666u & ~mask);

    // No byte at all is a content too.
    ASSERT_TRUE (checkedfiles::replaceContent (existing, nullptr, 0));
    EXPECT_EQ (existing.getSize(), 0);

    // Any name the file system takes: the temporary file's own stays short.
    const auto longName = folder.getChildFile (juce::String::repeatedString ("n", 243) + ".preset");
    ASSERT_EQ (longName.getFileName().getNumBytesAsUTF8(), 250u);
    EXPECT_TRUE (checkedfiles::replaceContent (longName, juce::String ("long")));
    EXPECT_EQ (textOf (longName), "long");

    EXPECT_EQ (entries(), (juce::StringArray { "created", longName.getFileName(), "settings" }));
}

TEST_F (CheckedFilesTest, WritesThroughLinksAndNeverReplacesWhatIsNoFile)
{
    const auto shared = write ("shared", "old");
    const auto linked = link ("linked", pathOf (shared));
    ASSERT_TRUE (checkedfiles::replaceContent (linked, juce::String ("through")));
    EXPECT_TRUE (S_ISLNK (modeOf (linked)));
    EXPECT_EQ (textOf (shared), "through");

    // A dangling link names no file to write, even where its target could be made.
    const auto dangling = link ("dangling", pathOf (folder.getChildFile ("target")));
    EXPECT_FALSE (checkedfiles::replaceContent (dangling, juce::String ("x")));
    EXPECT_FALSE (folder.getChildFile ("target").exists());
    EXPECT_TRUE (S_ISLNK (modeOf (dangling)));

    const auto subfolder = folder.getChildFile ("folder");
    subfolder.createDirectory();
    EXPECT_FALSE (checkedfiles::replaceContent (subfolder, juce::String ("x")));
    EXPECT_TRUE (subfolder.isDirectory());

    const auto fifo = folder.getChildFile ("fifo");
    ASSERT_EQ (::mkfifo (pathOf (fifo).c_str(), 0666), 0);
    EXPECT_FALSE (checkedfiles::replaceContent (fifo, juce::String ("x")));
    EXPECT_TRUE (S_ISFIFO (modeOf (fifo)));

    EXPECT_FALSE (checkedfiles::replaceContent (folder.getChildFile ("missing/below"), juce::String ("x")));
    EXPECT_EQ (entries(), (juce::StringArray { "dangling", "fifo", "folder", "linked", "shared" }));
}

// A file the user may read but not write, and one the user may not read, as
// an unprivileged process finds them: neither is touched.
TEST_F (CheckedFilesTest, LeavesFilesTheUserMayNotWriteOrReadAsTheyAre)
{
    const auto readOnly = write ("read-only", "keep me");
    ::chmod (pathOf (readOnly).c_str(), 0444);
    const auto secret = write ("secret", "keep me too");
    ::chmod (pathOf (secret).c_str(), 0000);

    EXPECT_EQ (runTestInChildProcess ("CheckedFilesChild.DISABLED_CannotReplaceOrReadWhatItMayNot",
                                      { { "HALVERN_READ_ONLY", pathOf (readOnly) }, { "HALVERN_SECRET", pathOf (secret) } }),
               0);
    EXPECT_EQ (textOf (readOnly), "keep me");
    EXPECT_EQ (modeOf (readOnly) & 07777, 0444u);
    EXPECT_EQ (textOf (secret), "keep me too");
    EXPECT_EQ (modeOf (secret) & 07777, 0000u);
    EXPECT_EQ (entries(), (juce::StringArray { "read-only", "secret" }));
}

TEST (CheckedFilesChild, DISABLED_CannotReplaceOrReadWhatItMayNot)
{
    ASSERT_TRUE (dropRootPowers());
    const juce::File readOnly (childVariable ("HALVERN_READ_ONLY")), secret (childVariable ("HALVERN_SECRET"));
    EXPECT_FALSE (checkedfiles::replaceContent (readOnly, juce::String ("lost")));
    EXPECT_FALSE (checkedfiles::replaceContent (secret, juce::String ("lost")));
    EXPECT_EQ (checkedfiles::readBounded (secret, 100).status, ReadStatus::unreadable);
    EXPECT_EQ (checkedfiles::readBounded (readOnly, 100).status, ReadStatus::read);
}

// A disk that takes the first bytes of a write and then no more, as a full
// disk does: the old content stays, whole, and no temporary file is left.
TEST_F (CheckedFilesTest, AWriteThatFailsHalfWayLeavesTheOldFile)
{
    const auto file = write ("favourites", "[\"the old, good content\"]");
    EXPECT_EQ (runTestInChildProcess ("CheckedFilesChild.DISABLED_WriteFailsPastTheSizeLimit",
                                      { { "HALVERN_TARGET", pathOf (file) } }),
               0);
    EXPECT_EQ (textOf (file), "[\"the old, good content\"]");
    EXPECT_EQ (entries(), juce::StringArray { "favourites" });
}

TEST (CheckedFilesChild, DISABLED_WriteFailsPastTheSizeLimit)
{
    // Writes past the limit fail with an error instead of ending the process.
    std::signal (SIGXFSZ, SIG_IGN);
    const rlimit limit { 1000, 1000 };
    ASSERT_EQ (::setrlimit (RLIMIT_FSIZE, &limit), 0);
    const juce::String text = juce::String::repeatedString ("x", 5000);
    EXPECT_FALSE (checkedfiles::replaceContent (juce::File (childVariable ("HALVERN_TARGET")), text));
}
