#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

/** A path below a folder: folder / "Sub/A.preset". */
inline juce::File operator/ (const juce::File& folder, const juce::String& relativePath)
{
    return folder.getChildFile (relativePath);
}

/** Writes the bytes to the file in place, creating its folders. In place, because JUCE's replaceWithData
    deletes the file for empty data and goes through a temporary file whose longer name some tests cannot
    afford. */
inline void writeTestFile (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (out.write (bytes.data(), bytes.size()));
}

/** A fresh folder below the system's temporary folder, deleted with everything in it at the end. Made
    with mkdtemp, so test programs running side by side never share one. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (makeUniqueFolder())
    {
    }
    ~TemporaryFolder()
    {
        // JUCE goes by full paths, which a tree deeper than the system's path limit outgrows; rm does not.
        if (! folder.deleteRecursively (false))
            removeWithRm (folder);
    }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const
    {
        return folder.getChildFile (relativePath);
    }

    /** Removes a tree of any depth, and quickly: JUCE takes seconds over a tree of thousands of levels. */
    static void removeWithRm (const juce::File& tree)
    {
        const auto path = tree.getFullPathName().toStdString();

        if (const auto child = fork(); child == 0)
        {
            execlp ("rm", "rm", "-rf", "--", path.c_str(), (char*) nullptr);
            _exit (127);
        }
        else if (child > 0)
        {
            waitpid (child, nullptr, 0);
        }
    }

private:
    static juce::File makeUniqueFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("thorne-test-XXXXXX")
                               .getFullPathName()
                               .toStdString();

        if (mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("cannot make a temporary folder");

        return juce::File (pattern);
    }

    juce::File folder;
};
