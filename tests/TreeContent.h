#pragma once

#include "TemporaryFolder.h"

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
