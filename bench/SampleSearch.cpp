// thorne-search-bench [FILES [MORE_FILES]] The fallback click-sample search for a hostile sample name, a 98
// KB name of 32,700 alternatives (or of 2,584 that are nearly all wildcards) that matches nothing (so every
// listed name is read), against a clicks folder of FILES files (20,000 by default; MORE_FILES, when given, is
// measured too, without the old cost, which takes minutes there). Printed side by side, each the median of
// five runs: walking the folder and folding its names (the listing every search needs), the search of the
// batch's store with its listing made, the same with the listing already made, and the old matching (each
// alternative tried on each name in turn). The search must take at most 3 s for 20,000 files. Exits 1 when it
// does not.

#include "batch/ClickSamplesWalkedOnce.h"
#include "files/FolderWalk.h"
#include "files/Utf8Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

namespace
{
/** The hostile name's alternatives, as 98 KB of name holds them: two characters and a separator each,
    literal ones, ones of "?" and a character, and ones of "*" and a character; or, for "?*", every run
    of 16 "?" and "*" (no two "*" together) followed by a character, which keep thousands of states
    of the automaton reached at once. None fits the end of a listed name (each ends in ".wav"). */
juce::String hostileName (const std::string& form)
{
    const juce::String characters (
            "ABCDEFGHIJKLMNOPQRSTUWXYZbcdefghijklmnopqrstuxyz0123456789_-+=()[]{}!#$%&@^~");
    juce::StringArray alternatives;

    if (form == "?*")
    {
        alternatives.add ({});

        for (int length = 0; length < 16; ++length)
        {
            juce::StringArray longer;

            for (const auto& run : alternatives)
            {
                longer.add (run + "?");
                if (! run.endsWithChar ('*'))
                    longer.add (run + "*");
            }

            alternatives.swapWith (longer);
        }

        for (auto& run : alternatives)
            run << "b";
    }
    else
    {
        for (int i = 0; i < 32'700; ++i)
        {
            const auto first = juce::String::charToString (characters[i % characters.length()]);
            const auto second =
                    juce::String::charToString (characters[(i / characters.length()) % characters.length()]);
            alternatives.add ((form == "literal" ? first : juce::String (form)) + second);
        }
    }

    return alternatives.joinIntoString (",");
}

juce::File clicksFolderOf (int files)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("thorne-search-bench-" + juce::String (files));
    folder.deleteRecursively();

    for (int i = 0; i < files; ++i)
    {
        const auto kit = folder.getChildFile ("Kit " + juce::String (i / 500));

        if (i % 500 == 0)
            kit.createDirectory();

        kit.getChildFile ("Click " + juce::String (i).paddedLeft ('0', 6) + ".wav").create();
    }

    return folder;
}

double secondsOf (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

double medianOf (int runs, const std::function<void()>& work)
{
    std::vector<double> times;

    for (int i = 0; i < runs; ++i)
        times.push_back (secondsOf (work));

    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}

/** Every name below the folder, decoded and folded once, as the batch's store lists it. */
std::vector<std::u32string> foldedListing (const juce::File& folder)
{
    std::vector<std::u32string> names;

    for (thorne::FolderWalk walk (folder, { true, {} }); walk.next();)
        if (! walk.isFolder())
            names.push_back (thorne::foldForMatching (
                    thorne::decodeUtf8 (walk.getName(), std::strlen (walk.getName()))));

    return names;
}

/** The matching the automaton replaces: each alternative on its own, tried on each name in turn. */
bool globMatches (const std::u32string& pattern, const std::u32string& name)
{
    size_t p = 0, n = 0;
    size_t starAt = std::u32string::npos, resumeAt = 0;

    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == U'*')
        {
            starAt = p++;
            resumeAt = n;
        }
        else if (starAt != std::u32string::npos)
        {
            p = starAt + 1;
            n = ++resumeAt;
        }
        else
        {
            return false;
        }
    }

    while (p < pattern.size() && pattern[p] == U'*')
        ++p;

    return p == pattern.size();
}

bool oldSearchFinds (const juce::String& pattern, const std::vector<std::u32string>& listing)
{
    juce::StringArray pieces;
    pieces.addTokens (pattern, ",;", "\"'");
    pieces.trim();
    std::vector<std::u32string> alternatives;

    for (const auto& piece : pieces)
        if (piece.isNotEmpty())
            alternatives.push_back (thorne::foldForMatching (piece));

    for (const auto& name : listing)
        for (const auto& alternative : alternatives)
            if (globMatches (alternative, name))
                return true;

    return false;
}

/** Measures one folder; false when the search took longer than the target. */
bool measure (int files, bool withOldCost)
{
    const auto folder = clicksFolderOf (files);
    std::printf ("\n%d files in the clicks folder:\n", files);
    bool met = true;

    const struct
    {
        const char* form;
        const char* label;
    } forms[] = { { "literal", "ab" }, { "?", "?b" }, { "*", "*b" }, { "?*", "?*??*?...b" } };

    for (const auto& [form, label] : forms)
    {
        const auto name = hostileName (form);
        const auto pattern = "*" + name;
        bool found = false;

        const auto listing = medianOf (5, [&] { foldedListing (folder); });
        const auto cold = medianOf (5,
                                    [&]
                                    {
                                        thorne::ClickSamplesWalkedOnce samples;
                                        found |= samples.openSubstitute (folder, name).has_value();
                                    });
        thorne::ClickSamplesWalkedOnce warmSamples;
        found |= warmSamples.openSubstitute (folder, name).has_value();
        const auto warm =
                medianOf (5, [&] { found |= warmSamples.openSubstitute (folder, name).has_value(); });

        std::printf ("  %d alternatives like \"%s\" (%zu bytes of name): listing %.3f s, search %.3f s "
                     "(%.2f x the listing), search of a listed folder %.3f s",
                     juce::StringArray::fromTokens (name, ",", {}).size(), label, name.getNumBytesAsUTF8(),
                     listing, cold, cold / listing, warm);

        if (withOldCost)
        {
            const auto names = foldedListing (folder);
            bool oldFound = false;
            const auto old = secondsOf ([&] { oldFound = oldSearchFinds (pattern, names); });
            std::printf (", old matching %.2f s (%.0f x the search of a listed folder)", old, old / warm);
            found |= oldFound;
        }

        std::printf ("\n");

        if (found)
        {
            std::printf ("  the hostile name matched a file: the benchmark's name is wrong\n");
            met = false;
        }

        if (files <= 20'000 && cold > 3.0)
        {
            std::printf ("  MISSED: the search took more than 3 s\n");
            met = false;
        }
    }

    folder.deleteRecursively();
    return met;
}
} // namespace

int main (int argc, char* argv[])
{
    const auto files = argc > 1 ? std::atoi (argv[1]) : 20'000;
    bool met = measure (files, true);

    if (argc > 2)
        met &= measure (std::atoi (argv[2]), false);

    std::printf ("\ntarget: a search of 20,000 files within 3 s: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
