/*
 * Turns a wildcard into a tree of states and matches a name by following all the states it has
 * reached at once, as one set. The constructor folds each alternative, grows the tree, then
 * flattens its character edges into one sorted array. A match begins with the set from start and
 * moves on through read, which works out a transition when first needed and has remember number
 * the set it leads to. Such a number holds good until remember clears the store, so start and read
 * both check timesForgotten.
 */
#include "files/Wildcard.h"

#include "files/Utf8Text.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace thorne
{

// A pattern with no alternative left after trimming leaves the start state alone and unmarked, so
// it matches no name, not even an empty one.
Wildcard::Wildcard (const juce::String& pattern, size_t rememberedAtMost)
    : mostRemembered (rememberedAtMost)
{
    states.emplace_back(); // where every name starts

    // The edges while the tree grows, by the state they leave and their character; a hostile name holds
    // tens of thousands of alternatives, so finding an edge again must not cost a look through them all.
    std::unordered_map<uint64_t, StateIndex> growing;

    // Split at "," and ";" outside a pair of quotation marks, which stay in the text.
    juce::StringArray pieces;
    pieces.addTokens (pattern, ",;", "\"'");

    for (const auto& piece : pieces)
        if (const auto alternative = piece.trim(); alternative.isNotEmpty())
            addAlternative (foldForMatching (alternative), growing);

    std::vector<std::tuple<StateIndex, char32_t, StateIndex>> sorted;
    sorted.reserve (growing.size());

    for (const auto& [key, to] : growing)
        sorted.emplace_back ((StateIndex) (key >> 32), (char32_t) (key & 0xffffffffu), to);

    // Tuples compare by state first and then by character, so each state's edges stand side by
    // side in the order literalEdge's binary search needs.
    std::sort (sorted.begin(), sorted.end());
    edges.reserve (sorted.size());

    for (const auto& [from, character, to] : sorted)
    {
        auto& state = states[(size_t) from];

        if (state.edgeCount++ == 0)
            state.firstEdge = (uint32_t) edges.size();

        edges.push_back ({ character, to });
    }
}

// Follows the states already there and adds one where the path runs out: after "ab", the
// alternative "a?" shares state 1 for "a" and adds state 3 beside state 2, the "b".
void Wildcard::addAlternative (const std::u32string& folded,
                               std::unordered_map<uint64_t, StateIndex>& growing)
{
    const auto newState = [this] (bool isRun)
    {
        states.push_back ({});
        states.back().isRun = isRun;
        return (StateIndex) states.size() - 1;
    };

    StateIndex at = 0;

    for (const auto c : folded)
    {
        if (c == U'*')
        {
            if (states[(size_t) at].isRun)
                continue; // "**" is "*"

            // newState may move the vector's contents. The right side of an assignment is
            // evaluated first, so the element is looked up afterwards; a reference taken before
            // the call would dangle.
            if (states[(size_t) at].anyRun == none)
                states[(size_t) at].anyRun = newState (true);

            at = states[(size_t) at].anyRun;
        }
        else if (c == U'?')
        {
            if (states[(size_t) at].anyOne == none)
                states[(size_t) at].anyOne = newState (false);

            at = states[(size_t) at].anyOne;
        }
        else
        {
            // The edge is given the number the next state will have, so a new edge needs its
            // newState before any other state is added.
            const auto [edge, isNew] =
                    growing.try_emplace (((uint64_t) at << 32) | c, (StateIndex) states.size());

            if (isNew)
                newState (false);

            at = edge->second;
        }
    }

    states[(size_t) at].endsAlternative = true;
}

Wildcard::StateIndex Wildcard::literalEdge (StateIndex from, char32_t character) const
{
    const auto& state = states[(size_t) from];
    const auto first = edges.begin() + state.firstEdge;
    const auto last = first + state.edgeCount;
    const auto found = std::lower_bound (first, last, character,
                                         [] (const Edge& edge, char32_t c) { return edge.character < c; });

    return found != last && found->character == character ? found->to : none;
}

void Wildcard::enter (StateIndex state, std::vector<StateIndex>& reached) const
{
    reached.push_back (state);

    // A "*" may stand for no character, so its state is reached at once too (it never has one of its
    // own: "**" is "*").
    if (const auto run = states[(size_t) state].anyRun; run != none)
        reached.push_back (run);
}

bool Wildcard::matches (const juce::String& name) const
{
    return matchesFolded (foldForMatching (name));
}

// Expects the set sorted and free of duplicates, or equal sets would be numbered twice. The hash
// narrows the search; the full comparison decides.
Wildcard::SetIndex Wildcard::remember (std::vector<StateIndex> set) const
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a over the states' numbers
    for (const auto state : set)
        hash = (hash ^ (uint32_t) state) * 1099511628211ull;

    for (auto [same, end] = remembered.byHash.equal_range (hash); same != end; ++same)
        if (remembered.sets[(size_t) same->second] == set)
            return same->second;

    // Clearing voids every SetIndex handed out before. The set at hand is stored even if it
    // exceeds the limit alone, so the index returned is valid.
    if (remembered.held + set.size() + asciiCharacters > mostRemembered)
    {
        remembered = {};
        ++timesForgotten;
    }

    const auto index = (SetIndex) remembered.sets.size();
    remembered.byHash.emplace (hash, index);
    remembered.ends.push_back (std::any_of (
            set.begin(), set.end(), [this] (StateIndex at) { return states[(size_t) at].endsAlternative; }));
    remembered.asciiNext.resize (remembered.asciiNext.size() + asciiCharacters, notYetRead);
    remembered.held += set.size() + asciiCharacters;
    remembered.sets.push_back (std::move (set));
    return index;
}

Wildcard::SetIndex Wildcard::start() const
{
    if (startForgotten != timesForgotten || remembered.sets.empty())
    {
        std::vector<StateIndex> set;
        enter (0, set);
        startSet = remember (std::move (set));
        // Read after remember, which may itself have cleared the store and raised the count.
        startForgotten = timesForgotten;
    }

    return startSet;
}

Wildcard::SetIndex Wildcard::read (SetIndex from, char32_t character) const
{
    const auto isAscii = character < asciiCharacters;
    const auto asciiSlot = (size_t) from * asciiCharacters + character;
    const auto key = ((uint64_t) from << 32) | character;

    if (isAscii && remembered.asciiNext[asciiSlot] != notYetRead)
        return remembered.asciiNext[asciiSlot];

    if (! isAscii)
        if (const auto known = remembered.next.find (key); known != remembered.next.end())
            return known->second;

    std::vector<StateIndex> reached;

    for (const auto at : remembered.sets[(size_t) from])
    {
        const auto& state = states[(size_t) at];

        if (state.isRun)
            reached.push_back (at);

        if (state.anyOne != none)
            enter (state.anyOne, reached);

        if (const auto to = literalEdge (at, character); to != none)
            enter (to, reached);
    }

    // A state can be reached twice: for "*a*" (states 0 to 3), reading "a" from {1, 2, 3} gives 1,
    // 2 and 3 through state 1, and 3 again because it stays.
    std::sort (reached.begin(), reached.end());
    reached.erase (std::unique (reached.begin(), reached.end()), reached.end());

    const auto forgottenBefore = timesForgotten;
    const auto to = reached.empty() ? noneReached : remember (std::move (reached));

    // Unless remembering started afresh, which took the set read from with it.
    if (timesForgotten == forgottenBefore)
    {
        if (isAscii)
        {
            remembered.asciiNext[asciiSlot] = to;
        }
        else
        {
            remembered.next.emplace (key, to);
            ++remembered.held;
        }
    }

    return to;
}

bool Wildcard::matchesFolded (const std::u32string& foldedName) const
{
    auto at = start();

    for (const auto c : foldedName)
        if ((at = read (at, c)) == noneReached)
            return false; // no alternative can take this character

    // An empty name is judged by the start set alone: "*" matches it, as its run state is entered
    // at once, and "?" does not.
    return remembered.ends[(size_t) at];
}

} // namespace thorne
