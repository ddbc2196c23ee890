// What follows from a system's path syntax, whichever system it is.

#include "files/platform/PathSyntax.h"

namespace thorne::platform
{

// Here depth counts the levels below the top as the steps are followed. The check comes at each
// ".." and not at the end, so a later name cannot make up for a climb: from depth 1, "../A"
// passes, while "../../A" reaches -1 and fails.
bool staysInside (const juce::String& path, int depth)
{
    if (formOf (path) != PathForm::relative)
        return false;

    for (const auto& step : stepsOf (path))
    {
        switch (kindOf (step))
        {
            case StepKind::name:
                ++depth;
                break;
            case StepKind::here:
                break;
            case StepKind::up:
                if (--depth < 0)
                    return false;
                break;
            case StepKind::device:
            case StepKind::notAName:
                return false;
        }
    }

    return true;
}

juce::String lastStepOf (const juce::String& path)
{
    const auto steps = stepsOf (path);

    // Empty steps at the end are skipped, so "Sub/Kick/" gives "Kick".
    for (auto i = steps.size(); --i >= 0;)
        if (steps[i].isNotEmpty())
            return steps[i];

    return {};
}

} // namespace thorne::platform
