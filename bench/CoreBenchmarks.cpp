// The core's hot paths against what they replace, each pair measured side by side in one run, with the
// ratios printed at the end against their targets:
//   - the embedded-sample form against juce::MemoryBlock::toBase64Encoding, and against coreutils'
//     `base64 -w0` doing the same work (read a file, encode it, write the text);
//   - the number form against snprintf ("%.20g"), once every value tried has given the same text;
//   - the Thorne 2 writer against juce::XmlElement::writeTo for the same document.

#include "NumberSamples.h"
#include "translation/PresetTranslation.h"
#include "translation/text/MemoryBlockBase64.h"
#include "translation/text/NumberForm.h"
#include "translation/text/ThorneTwoWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
std::string randomBytes (size_t size)
{
    std::mt19937_64 random (size);
    std::string bytes (size, '\0');
    for (size_t i = 0; i + 8 <= size; i += 8)
    {
        const auto word = random();
        std::memcpy (bytes.data() + i, &word, 8);
    }
    return bytes;
}

//==============================================================================
void base64Ours (benchmark::State& state)
{
    const auto bytes = randomBytes ((size_t) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (thorne::memoryBlockBase64 (bytes.data(), bytes.size()));
    state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
}

void base64Juce (benchmark::State& state)
{
    const auto bytes = randomBytes ((size_t) state.range (0));
    const juce::MemoryBlock block (bytes.data(), bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize (block.toBase64Encoding());
    state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
}

//==============================================================================
const std::vector<double>& benchmarkNumbers()
{
    static const auto numbers = thorne::bench::numberSamples (1 << 16, 3);
    return numbers;
}

void numberFormOurs (benchmark::State& state)
{
    char buffer[thorne::maxNumberFormLength];
    for (auto _ : state)
        for (auto value : benchmarkNumbers())
            benchmark::DoNotOptimize (thorne::formatNumber (value, buffer));
    state.SetItemsProcessed (state.iterations() * (int64_t) benchmarkNumbers().size());
}

void numberFormSnprintf (benchmark::State& state)
{
    char buffer[64];
    for (auto _ : state)
        for (auto value : benchmarkNumbers())
            benchmark::DoNotOptimize (std::snprintf (buffer, sizeof (buffer), "%.20g", value));
    state.SetItemsProcessed (state.iterations() * (int64_t) benchmarkNumbers().size());
}

//==============================================================================
/** A converted preset as the batch makes it: every envelope in use and a 2 MB sample embedded. */
const juce::XmlElement& benchmarkDocument()
{
    static const auto document = []
    {
        std::vector<float> values (784, 0.25f);
        values[770] = 6.0f;
        auto translation = thorne::translatePreset ({ values, {} }, {}, [] (auto&) {});
        const auto sample = randomBytes (2 << 20);
        auto* click = new juce::XmlElement ("clickFile0");
        click->setAttribute ("fullpath",
                             "/Library/Application Support/Halvorn/Thorne2/Clicks/Factory/Kick.wav");
        click->setAttribute ("data", juce::String (thorne::memoryBlockBase64 (sample.data(), sample.size())));
        translation.document->prependChildElement (click);
        return std::move (translation.document);
    }();
    return *document;
}

void writerOurs (benchmark::State& state)
{
    for (auto _ : state)
    {
        thorne::StringSink sink;
        thorne::writeThorneTwoText (benchmarkDocument(), sink);
        benchmark::DoNotOptimize (sink.text.data());
    }
}

void writerJuce (benchmark::State& state)
{
    auto format = juce::XmlElement::TextFormat();
    format.lineWrapLength = 60;
    for (auto _ : state)
    {
        juce::MemoryOutputStream out;
        benchmarkDocument().writeTo (out, format);
        benchmark::DoNotOptimize (out.getData());
    }
}

BENCHMARK (base64Ours)
        ->Arg (20000)
        ->Arg (2000000)
        ->Arg (64000000)
        ->Repetitions (5)
        ->ReportAggregatesOnly (true);
BENCHMARK (base64Juce)
        ->Arg (20000)
        ->Arg (2000000)
        ->Arg (64000000)
        ->Repetitions (5)
        ->ReportAggregatesOnly (true);
BENCHMARK (numberFormOurs)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (numberFormSnprintf)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (writerOurs)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (writerJuce)->Repetitions (5)->ReportAggregatesOnly (true);

/** Keeps the median time of every benchmark as the console shows it. */
class MedianCollector final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name +
                        (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                        run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns (runs);
    }

    std::map<std::string, double> medians;
};

//==============================================================================
/** Checks the number form against snprintf on the values; false and a report at the first difference. */
bool numberFormMatchesSnprintf (size_t count)
{
    const auto values = thorne::bench::numberSamples (count, 1);
    char ours[thorne::maxNumberFormLength + 1], theirs[64];

    for (auto value : values)
    {
        ours[thorne::formatNumber (value, ours)] = 0;
        // printf writes "-nan" for a NaN with its sign bit; the number form writes "nan" for every NaN.
        std::snprintf (theirs, sizeof (theirs), "%.20g", std::isnan (value) ? std::fabs (value) : value);

        if (std::strcmp (ours, theirs) != 0)
        {
            std::printf ("number form differs from snprintf: %s, not %s\n", ours, theirs);
            return false;
        }
    }

    std::printf ("number form: %zu values, the same text as snprintf (\"%%.20g\") for every one\n", count);
    return true;
}

double secondsOf (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

double medianOfFive (const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        times.push_back (secondsOf (work));
    std::sort (times.begin(), times.end());
    return times[2];
}

/** Seconds that `base64 -w0 FILE > /dev/null` takes, against this process reading the same file,
    encoding it and writing the text to /dev/null. */
std::pair<double, double> base64AgainstCoreutils (const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();

    const auto coreutils = medianOfFive (
            [&path]
            {
                posix_spawn_file_actions_t actions;
                posix_spawn_file_actions_init (&actions);
                posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
                const char* argv[] = { "base64", "-w0", path.c_str(), nullptr };
                pid_t pid;
                if (posix_spawnp (&pid, "base64", &actions, nullptr, const_cast<char**> (argv), environ) == 0)
                    waitpid (pid, nullptr, 0);
                posix_spawn_file_actions_destroy (&actions);
            });

    // The same work as base64: read the file, encode it, write the text out. The buffers are made once,
    // as base64's are; what is timed is reading, encoding and writing.
    std::string bytes ((size_t) file.getSize(), '\0');
    std::string text (thorne::memoryBlockBase64Length (bytes.size()), '\0');

    const auto ours = medianOfFive (
            [&]
            {
                const auto in = ::open (path.c_str(), O_RDONLY);
                for (size_t done = 0; done < bytes.size();)
                    done += (size_t) std::max ((ssize_t) 1,
                                               ::read (in, bytes.data() + done, bytes.size() - done));
                ::close (in);

                const auto* end = thorne::writeMemoryBlockBase64Characters (
                        bytes.data(), bytes.size(),
                        thorne::writeMemoryBlockBase64Count (bytes.size(), text.data()));
                const auto out = ::open ("/dev/null", O_WRONLY);
                benchmark::DoNotOptimize (::write (out, text.data(), (size_t) (end - text.data())));
                ::close (out);
            });

    return { coreutils, ours };
}

bool report (const char* what, double ratio, double target)
{
    const auto met = ratio >= target;
    std::printf ("  %-52s %7.2f x   (target >= %.1f x: %s)\n", what, ratio, target, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main (int argc, char** argv)
{
    // Every allocation from the heap, and the heap kept: on virtual machines the first touch of a fresh
    // page can cost microseconds, and a 64 MB text freshly mapped each time would time the kernel's page
    // faults rather than either encoder. Both sides of every pair run with this same allocator.
    mallopt (M_MMAP_MAX, 0);
    mallopt (M_TRIM_THRESHOLD, 1 << 30);

    if (! numberFormMatchesSnprintf (10'000'000))
        return 1;

    benchmark::Initialize (&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks (&collector);

    const auto sample = juce::File::createTempFile ("base64-bench");
    const auto bytes = randomBytes (64000000);
    sample.replaceWithData (bytes.data(), bytes.size());
    const auto [coreutils, ours] = base64AgainstCoreutils (sample);
    sample.deleteFile();

    auto& m = collector.medians;
    const auto ratio = [&m] (const std::string& slow, const std::string& fast) { return m[slow] / m[fast]; };

    std::printf ("\nRatios (median of 5 repetitions each, measured side by side in this run):\n");
    bool met = true;
    for (auto size : { "20000", "2000000", "64000000" })
        met &= report (("embedded form vs JUCE toBase64Encoding, " + std::string (size) + " B").c_str(),
                       ratio ("base64Juce/" + std::string (size), "base64Ours/" + std::string (size)), 10.0);
    met &= report ("embedded form vs coreutils base64 -w0, 64 MB", coreutils / ours, 1.5);
    met &= report ("number form vs snprintf (\"%.20g\")", ratio ("numberFormSnprintf", "numberFormOurs"),
                   3.0);
    std::printf ("  %-52s %7.2f x\n", "Thorne 2 writer vs juce::XmlElement::writeTo",
                 ratio ("writerJuce", "writerOurs"));
    std::printf ("  (coreutils base64: %.1f ms, embedded form with the same file work: %.1f ms)\n",
                 coreutils * 1000, ours * 1000);
    return met ? 0 : 1;
}
