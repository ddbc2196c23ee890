#pragma once

#include "TemporaryFolder.h"

#include <filesystem>
#include <map>
#include <string>

inline std::string contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString().toStdString();
}

/** Every entry below the folder with its content, sorted, to compare two trees. */
inline std::map<std::string, std::string> treeOf (const juce::File& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        tree[withSlashes (entry.getFile().getRelativePathFrom (folder)).toStdString()] =
                entry.isDirectory() ? "<folder>" : contentOf (entry.getFile());
    return tree;
}

/** Every entry below the folder, as treeOf gives it, with each regular file's time of last change
    after its content; a link, a pipe or a socket by its kind alone, never opened (a pipe would wait for
    a writer): to show that nothing below a folder was changed, not even rewritten with the same bytes. */
inline std::map<std::string, std::string> treeWithTimesOf (const juce::File& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    const fs::path top (folder.getFullPathName().toStdString());

    for (const auto& entry : fs::recursive_directory_iterator (top))
    {
        const auto kind = entry.symlink_status().type();
        const juce::File file (juce::String (entry.path().string()));
        auto& seen = tree[withSlashes (file.getRelativePathFrom (folder)).toStdString()];

        if (kind == fs::file_type::directory)
            seen = "<folder>";
        else if (kind == fs::file_type::regular)
            seen = contentOf (file) + " @ " +
                   std::to_string (file.getLastModificationTime().toMilliseconds());
        else
            seen = kind == fs::file_type::symlink ? "<link>" : "<other>";
    }

    return tree;
}
