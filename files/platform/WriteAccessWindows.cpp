#include "files/platform/WriteAccess.h"

namespace thorne::platform
{

Outcome canMakeFilesIn (const juce::File&)
{
    // A Windows folder's read-only attribute does not keep files from being made in it, and what its
    // access list refuses is only known by trying: the batch's first write says so, in its log.
    return {};
}

} // namespace thorne::platform
