// thorne-bench-write-floor TREE DESTINATION
// One thread writing TREE's files into DESTINATION from memory: the folders are made, and each file is
// read into memory, untimed, and then written in one write, timed. Prints the seconds the
// making and writing took. One file is held at a time, so a tree of gigabytes needs no more memory
// than its largest file. DESTINATION must not exist yet.

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdio>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: thorne-bench-write-floor TREE DESTINATION\n");
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto tree = cwd.getChildFile (argv[1]);
    const auto destination = cwd.getChildFile (argv[2]);
    std::chrono::steady_clock::duration timed {};
    juce::MemoryBlock bytes;

    // Timed from its start to its end, each file's read left out.
    const auto timedStep = [&timed] (auto&& step)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto done = step();
        timed += std::chrono::steady_clock::now() - start;
        return done;
    };

    if (! timedStep ([&] { return destination.createDirectory().wasOk(); }))
        return 1;

    // A folder comes before what it holds in the walk, so its parent is always made first.
    for (const auto& entry :
         juce::RangedDirectoryIterator (tree, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto target = destination.getChildFile (entry.getFile().getRelativePathFrom (tree));

        if (entry.isDirectory())
        {
            if (! timedStep ([&] { return target.createDirectory().wasOk(); }))
                return 1;
            continue;
        }

        bytes.setSize (0); // loadFileAsData adds to what the block holds
        if (! entry.getFile().loadFileAsData (bytes))
        {
            std::fprintf (stderr, "cannot read %s\n", entry.getFile().getFullPathName().toRawUTF8());
            return 1;
        }

        const auto written = timedStep (
                [&]
                {
                    auto* out = std::fopen (target.getFullPathName().toRawUTF8(), "wb");

                    if (out == nullptr)
                        return false;

                    std::setvbuf (out, nullptr, _IONBF, 0);
                    const auto whole =
                            std::fwrite (bytes.getData(), 1, bytes.getSize(), out) == bytes.getSize();
                    return std::fclose (out) == 0 && whole;
                });

        if (! written)
            return 1;
    }

    std::printf ("%.6f\n", std::chrono::duration<double> (timed).count());
    return 0;
}
