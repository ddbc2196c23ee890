#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace thorne
{

/** A file-name wildcard as the fallback click-sample search uses it: alternatives separated by "," or
    ";" outside quotation marks, each trimmed; "*" for any run of characters and "?" for any one; letter
    case ignored and names compared in precomposed form.

    The alternatives are held as one automaton, a tree of their characters in which alternatives that
    begin alike share their states, so a name is read once, character by character, whatever the number
    of alternatives, and the reading stops at the first character that no alternative can take. What
    a set of states reached does with a character is worked out once and remembered for the names
    read after, so one wildcard is matched by one thread at a time. */
class Wildcard
{
public:
    /** rememberedAtMost: how many states in sets and transitions are remembered before what is
        remembered starts afresh (some 16 to 64 MB by default), so that neither alternatives that keep
        thousands of states reached nor a listing of millions of names can take the memory. */
    explicit Wildcard (const juce::String& pattern, size_t rememberedAtMost = 1u << 22);

    bool matches (const juce::String& name) const;

    /** The same for a name already folded by foldForMatching, for a name matched again and again. */
    bool matchesFolded (const std::u32string& foldedName) const;

private:
    using StateIndex = int32_t;
    static constexpr StateIndex none = -1;

    struct State
    {
        StateIndex anyOne = none;              // after a "?"
        StateIndex anyRun = none;              // after a "*", which also stands for no character at all
        bool isRun = false;                    // reached by a "*": it takes any character and stays
        bool endsAlternative = false;          // a name read to here matches
        uint32_t firstEdge = 0, edgeCount = 0; // its characters' edges, in edges, sorted by character
    };

    struct Edge
    {
        char32_t character;
        StateIndex to;
    };

    /** The states a name read so far has reached, each set numbered once it has been met. */
    using SetIndex = int32_t;
    static constexpr SetIndex noneReached = -1;

    static constexpr SetIndex notYetRead = -2;

    // Characters below this number find the set they lead to in a table, read in one step for each
    // character of most names; the others look it up by their number.
    static constexpr char32_t asciiCharacters = 128;

    struct Remembered
    {
        std::vector<std::vector<StateIndex>> sets;          // each sorted, by index
        std::unordered_multimap<uint64_t, SetIndex> byHash; // the indexes of the sets, by their hash
        std::vector<bool> ends;                             // whether a name read to the set matches
        std::vector<SetIndex> asciiNext;                    // by set * asciiCharacters + character
        std::unordered_map<uint64_t, SetIndex> next;        // the others, by (set << 32 | character)
        size_t held = 0; // the states in sets, the table's entries and the other transitions
    };

    void addAlternative (const std::u32string& folded, std::unordered_map<uint64_t, StateIndex>& growing);
    StateIndex literalEdge (StateIndex from, char32_t character) const;
    void enter (StateIndex state, std::vector<StateIndex>& reached) const;
    SetIndex start() const;
    SetIndex remember (std::vector<StateIndex> set) const;
    SetIndex read (SetIndex from, char32_t character) const;

    std::vector<State> states;
    std::vector<Edge> edges;
    size_t mostRemembered;
    mutable Remembered remembered;
    mutable uint64_t timesForgotten = 0;
    mutable SetIndex startSet = noneReached; // the set every name starts from
    mutable uint64_t startForgotten = 0;     // timesForgotten when startSet was remembered
};

} // namespace thorne
