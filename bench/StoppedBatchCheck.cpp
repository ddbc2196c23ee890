// thorne-stopped-bench [PRESETS] What telling a stopped batch costs: a source of PRESETS presets (10,000 by
// default) in folders of 100, and a destination holding the documents of half of them, as a batch stopped
// half-way leaves it. Printed side by side, each the median of five runs on a warm cache: the count of the
// source's presets (the walk the window makes for its progress bar anyway) and the check the window makes
// before a press and the batch at its start (findStoppedBatch: the source walked, then the destination), and
// their ratio. Target: the check within 50 ms for 10,000 presets (as many more in proportion), since
// Convert waits for it whenever a box changes. Exits 1 when it misses it.

#include "batch/PresetCount.h"
#include "batch/StoppedBatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
double medianSecondsOf (const std::function<void()>& work)
{
    std::vector<double> times;

    for (int i = 0; i < 5; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}

/** The presets' names are all the check reads, so both trees hold empty files. */
void makeTrees (const juce::File& source, const juce::File& destination, int presets)
{
    for (int i = 0; i < presets; ++i)
    {
        const auto relativePath =
                "Bank " + juce::String (i / 100) + "/Preset " + juce::String (i) + ".preset";
        source.getChildFile (relativePath).create();

        if (i % 2 == 0)
            destination.getChildFile (relativePath).create();
    }
}
} // namespace

int main (int argc, char* argv[])
{
    const auto presets = argc > 1 ? juce::String (argv[1]).getIntValue() : 10'000;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("thorne-stopped-bench-" + juce::String (presets));
    folder.deleteRecursively();
    const auto source = folder.getChildFile ("source"), destination = folder.getChildFile ("destination");
    makeTrees (source, destination, presets);

    int counted = 0;
    const auto count = medianSecondsOf (
            [&] { counted = thorne::countPresets (source, destination, [] { return false; }); });

    const thorne::DestinationTree tree (destination);
    size_t left = 0;
    const auto check = medianSecondsOf (
            [&]
            {
                const auto found = thorne::findStoppedBatch (source, tree);
                left = found.holdsOnlyThisSource ? found.presetsLeft : 0;
            });

    folder.deleteRecursively();
    const auto target = 0.05 * presets / 10'000;
    const auto met = counted == presets && left == (size_t) presets / 2 && check <= target;
    std::printf ("%d presets, half of them converted | count %.4f s | check %.4f s (target %.3f s: %s) | "
                 "%.2f x the count\n",
                 presets, count, check, target, met ? "met" : "missed", check / count);
    return met ? 0 : 1;
}
