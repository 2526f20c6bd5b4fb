/*
 * Makes FIFOs and links with the plain POSIX calls and reads back what a path or a folder holds;
 * pathOf turns a JUCE file into the string those calls take.
 */
#include "FileKinds.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace halvern::test
{
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

struct stat statusOf (const juce::File& file)
{
    // Zeroed first, so a path that lstat cannot read gives a mode of 0.
    struct stat info {};
    ::lstat (pathOf (file).c_str(), &info);
    return info;
}

juce::File makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    EXPECT_EQ (::mkfifo (pathOf (file).c_str(), 0666), 0) << file.getFullPathName();
    return file;
}

juce::File makeLink (const juce::File& file, const juce::String& target)
{
    file.getParentDirectory().createDirectory();
    EXPECT_EQ (::symlink (target.toRawUTF8(), pathOf (file).c_str()), 0) << file.getFullPathName();
    return file;
}

juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    // False makes the comparison respect case, so capitals sort before small letters.
    names.sort (false);
    return names;
}
} // namespace halvern::test
