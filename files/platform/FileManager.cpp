#include "files/platform/FileManager.h"

#include "files/platform/Platform.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace thorne::platform
{

FileManagerAnswer showInFileManager (const juce::File& folder)
{
    if (const ScopedHandle opened (openFolder (folder)); ! opened.isOpen())
        return { Outcome::failedAsTheSystemSays() };

#if JUCE_LINUX || JUCE_BSD
    // The freedesktop desktops' opener, given the path as one argument: JUCE's own opener hands the
    // path to a shell in quotes, which would run whatever "$(...)" or "`...`" a folder's name holds.
    // posix_spawnp reports an opener that could not be run (none on the PATH) as its own failure.
    const auto path = folder.getFullPathName().toStdString();
    char opener[] = "xdg-open";
    char* arguments[] = { opener, const_cast<char*> (path.c_str()), nullptr };
    pid_t child = 0;

    if (const auto refused = ::posix_spawnp (&child, opener, nullptr, nullptr, arguments, environ);
        refused != 0)
        return { Outcome::failed (SystemError { (uint32_t) refused }) };

    int status = 0;

    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return { Outcome::failedAsTheSystemSays() };

    return { {}, WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status) };
#else
    // Explorer and the Finder are asked directly, with the path as it is; they tell no reason.
    return { folder.startAsProcess() ? Outcome() : Outcome::failed() };
#endif
}

} // namespace thorne::platform
