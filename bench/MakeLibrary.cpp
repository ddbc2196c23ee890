// thorne-bench-library FOLDER PRESETS SAMPLES
// thorne-bench-library --preset FILE SAMPLE-NAME
// thorne-bench-library --deep-sample FOLDER LEVELS BYTES
// Writes a realistic Thorne 1 library below FOLDER: the plug-ins' content folder "Content" with the
// Thorne 1 clicks folder, and "source" with the presets in nested folders. Samples run from 20 KB to
// 2 MB, spread evenly on a log scale; every preset uses all three envelopes; one preset in ten names a
// sample that has moved (found only by the search through the clicks folder), one in fifty a sample
// that is nowhere. The same arguments always give the same bytes. With --preset, writes one such preset
// naming the sample given, for a library of a benchmark's own; with --deep-sample, a sample of zero
// bytes as "Click.wav" below LEVELS folders "d" in FOLDER, made one folder at a time inside the one
// before, since the whole path may be longer than any path call takes.

#include "../tests/PresetBytes.h"
#include "batch/ContentFolders.h"
#include "files/platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace
{
void writeFile (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (bytes.data(), bytes.size()))
    {
        std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        std::exit (1);
    }
}

std::string sampleBytes (size_t size, std::mt19937& random)
{
    std::string bytes (size, '\0');
    for (auto& byte : bytes)
        byte = (char) (random() >> 24);
    return bytes;
}

/** Parameter values as a drum preset holds them: scalars in range, and break-points in all three
    envelopes (a group of flag, x, y and curve every four values, some groups switched off). */
std::vector<float> presetValues (std::mt19937& random)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<float> values (784);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = unit (random);
    for (size_t group = 0; group + 4 <= 770; group += 4)
        values[group] = unit (random) < 0.3f ? 1.0f : 0.0f;
    values[770] = 6.0f;
    return values;
}
int writeDeepSample (const juce::File& folder, int levels, uint64_t size)
{
    using namespace thorne::platform;
    folder.createDirectory();
    ScopedHandle current (openFolder (folder));

    for (int level = 0; level < levels && current.isOpen(); ++level)
        current.reset (openSubfolder (current.get(), "d", true));

    const auto file = current.isOpen() ? createNew (current.get(), "Click.wav") : noHandle;
    const std::string zeros (1 << 20, '\0');
    auto written = file != noHandle;

    for (uint64_t done = 0; written && done < size; done += zeros.size())
        written =
                (bool) writeAll (file, zeros.data(), (size_t) std::min<uint64_t> (zeros.size(), size - done));

    if (file == noHandle || ! close (file) || ! written)
    {
        std::fprintf (stderr, "cannot write the sample below %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc == 4 && std::string (argv[1]) == "--preset")
    {
        std::mt19937 random (2026);
        writeFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]),
                   thorneOnePresetBytes (presetValues (random), argv[3]));
        return 0;
    }

    if (argc == 5 && std::string (argv[1]) == "--deep-sample")
        return writeDeepSample (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]),
                                std::atoi (argv[3]), (uint64_t) std::atoll (argv[4]));

    if (argc != 4)
    {
        std::fprintf (stderr, "usage: thorne-bench-library FOLDER PRESETS SAMPLES\n"
                              "       thorne-bench-library --preset FILE SAMPLE-NAME\n");
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto presets = std::atoi (argv[2]);
    const auto samples = std::max (1, std::atoi (argv[3]));
    const auto clicks = thorne::content::thorne1ClicksDir (folder.getChildFile ("Content"));
    std::mt19937 random (2026);

    // Every tenth sample has moved out of "Factory", to be found only by the search.
    for (int i = 0; i < samples; ++i)
    {
        const auto size =
                (size_t) (20000.0 * std::pow (100.0, samples > 1 ? (double) i / (samples - 1) : 1.0));
        const auto place =
                i % 10 == 9 ? "Moved/Kit " + juce::String (i % 7) + "/" : juce::String ("Factory/");
        writeFile (clicks.getChildFile (place + "Click " + juce::String (i) + ".wav"),
                   sampleBytes (size, random));
    }

    for (int i = 0; i < presets; ++i)
    {
        // Presets take samples in turn from the largest down, so a moved sample is one preset in ten and
        // even a small library holds the largest sample.
        auto sample = "Click " + std::to_string (samples - 1 - i % samples) + ".wav";
        if (i % 50 == 49)
            sample = "Missing " + std::to_string (i) + ".wav";

        const auto path = "Bank " + juce::String (i % 5) + "/Kit " + juce::String (i / 5 % 20) + "/Preset " +
                          juce::String (i) + ".preset";
        writeFile (folder.getChildFile ("source").getChildFile (path),
                   thorneOnePresetBytes (presetValues (random), sample));
    }

    return 0;
}
