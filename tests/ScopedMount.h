#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

/** Runs a program to its end with its output discarded; its exit status, or -1. */
inline int runQuietly (const std::vector<std::string>& command)
{
    const auto child = fork();

    if (child == 0)
    {
        const auto null = ::open ("/dev/null", O_WRONLY);
        dup2 (null, 1);
        dup2 (null, 2);
        std::vector<char*> argv;
        for (const auto& a : command)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execvp (argv[0], argv.data());
        _exit (127);
    }

    int status = 0;
    if (child < 0 || waitpid (child, &status, 0) != child)
        return -1;
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

/** A real file system of another kind mounted on a folder for as long as this lives:
      - fuse:  bindfs over a folder beside it, a FUSE file system that cannot make unnamed files
               (open with O_TMPFILE fails), as on network shares, FAT sticks and other systems;
      - small: a tmpfs of a few hundred kilobytes, a disk that really fills up;
      - caseFoldingShare: the tests' own FUSE file system (case_folding_share.py) over a folder beside
               it, which behaves as FAT, exFAT and many shares do: it finds names without regard to
               letter case, has no hard links, no unnamed files and no rename that refuses to replace,
               and takes the setting's seconds to say that a name is missing.
    Mounting needs root (or FUSE rights); where it cannot be done, reason() says why, and the tests
    skip, unless THORNE_REQUIRE_MOUNTS is set (continuous integration runs as root), where they fail. */
class ScopedMount
{
public:
    enum class Kind
    {
        fuse,
        small,
        caseFoldingShare
    };

    /** The setting is the small disk's size (600k when empty), or the share's delay in seconds (none
        when empty). */
    ScopedMount (Kind mountKind, const juce::File& mountPoint, const juce::String& setting = {})
        : kind (mountKind)
        , point (mountPoint)
    {
        point.createDirectory();
        const auto path = point.getFullPathName().toStdString();
        const auto backing = point.getSiblingFile (point.getFileName() + " backing");

        if (kind != Kind::small)
            backing.createDirectory();

        if (kind == Kind::fuse)
            mounted = runQuietly ({ "bindfs", backing.getFullPathName().toStdString(), path }) == 0;
        else if (kind == Kind::caseFoldingShare)
            mounted = runQuietly ({ THORNE_CASE_FOLDING_SHARE, backing.getFullPathName().toStdString(), path,
                                    setting.isEmpty() ? "0" : setting.toStdString() }) == 0;
        else
            mounted = runQuietly ({ "mount", "-t", "tmpfs", "-o",
                                    "size=" + (setting.isEmpty() ? "600k" : setting).toStdString(), "tmpfs",
                                    path }) == 0;

        if (! mounted)
            why = kind == Kind::fuse ? "bindfs cannot mount here (needs FUSE and the bindfs package)"
                  : kind == Kind::caseFoldingShare ? "the case-folding share cannot mount here (needs FUSE "
                                                     "and the python3-fusepy package)"
                                                   : "cannot mount a tmpfs here (needs root)";
        else if (kind != Kind::small && makesUnnamedFiles())
            why = "the FUSE mount makes unnamed files, so it would not test the named temporary file";
    }

    ~ScopedMount()
    {
        resume();

        if (mounted)
            runQuietly (kind != Kind::small
                                ? std::vector<std::string> { "fusermount", "-u", "-z",
                                                             point.getFullPathName().toStdString() }
                                : std::vector<std::string> { "umount", "-l",
                                                             point.getFullPathName().toStdString() });
    }

    /** The folder the file system is mounted on. */
    const juce::File& folder() const noexcept { return point; }

    /** Empty when the mount is there and is what the test needs. */
    const std::string& reason() const noexcept { return why; }

    static bool isRequired() { return std::getenv ("THORNE_REQUIRE_MOUNTS") != nullptr; }

    /** Stops the FUSE mount's daemon, so that every call on the mount waits, as when a daemon hangs or a
        network share goes away; false when its daemon cannot be found. */
    bool pause()
    {
        daemon = daemonOf (point.getFullPathName().toStdString());
        return daemon > 0 && ::kill (daemon, SIGSTOP) == 0;
    }

    /** Lets the daemon answer again. */
    void resume()
    {
        if (daemon > 0)
            ::kill (daemon, SIGCONT);
        daemon = -1;
    }

private:
    /** The bindfs process serving the mount point, found by its arguments. */
    static pid_t daemonOf (const std::string& mountPoint)
    {
        auto* processes = opendir ("/proc");
        pid_t found = -1;

        while (auto* entry = processes != nullptr ? readdir (processes) : nullptr)
        {
            const auto pid = std::atoi (entry->d_name);
            std::ifstream file ("/proc/" + std::string (entry->d_name) + "/cmdline");
            const std::string arguments ((std::istreambuf_iterator<char> (file)),
                                         std::istreambuf_iterator<char>());

            if (pid > 0 && arguments.rfind ("bindfs", 0) == 0 &&
                arguments.find (std::string (1, '\0') + mountPoint + '\0') != std::string::npos)
                found = pid;
        }

        if (processes != nullptr)
            closedir (processes);
        return found;
    }

    bool makesUnnamedFiles() const
    {
        const auto fd = ::open (point.getFullPathName().toRawUTF8(), O_TMPFILE | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close (fd);
        return true;
    }

    Kind kind;
    juce::File point;
    bool mounted = false;
    std::string why;
    pid_t daemon = -1;
};

/** Skips the test when the mount is not there, or fails it where mounts are required. */
#define SKIP_WITHOUT_MOUNT(mount)                                                                            \
    if (! (mount).reason().empty())                                                                          \
    {                                                                                                        \
        if (ScopedMount::isRequired())                                                                       \
            FAIL() << (mount).reason() << ", and THORNE_REQUIRE_MOUNTS is set";                              \
        GTEST_SKIP() << (mount).reason();                                                                    \
    }
