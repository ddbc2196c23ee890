#pragma once

#include "TemporaryFolder.h"

#include <fcntl.h>
#include <functional>
#include <map>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline std::string contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString().toStdString();
}

/** Every entry below the folder with its content, sorted, to compare two trees. */
inline std::map<std::string, std::string> treeOf (const juce::File& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        tree[entry.getFile().getRelativePathFrom (folder).toStdString()] =
                entry.isDirectory() ? "<folder>" : contentOf (entry.getFile());
    return tree;
}

/** The built command-line converter running in a working folder, its output streams going to files. */
class ConverterProcess
{
public:
    struct Result
    {
        int status = -1; // the exit status, or -1 when it was ended by a signal
        std::string out, err;
    };

    /** Starts the converter; prepare, when given, runs in the new process just before the program
        starts, to set limits or signals that the program inherits. */
    ConverterProcess (const juce::File& workingFolder, const std::vector<std::string>& arguments,
                      const std::function<void()>& prepare = {})
    {
        pid = fork();
        if (pid == 0)
            runChild (workingFolder, arguments, prepare);
    }

    ~ConverterProcess()
    {
        if (pid > 0)
            kill();
    }

    void kill()
    {
        if (! hasEnded())
            ::kill (pid, SIGKILL);
        wait();
    }

    void signal (int number)
    {
        if (! hasEnded())
            ::kill (pid, number);
    }

    /** The lines the program has written to its standard output so far. */
    int linesWritten() const { return juce::StringArray::fromLines (juce::String (contentOf (out))).size(); }

    /** Whether the program has ended, without waiting for it. */
    bool hasEnded()
    {
        if (! ended && pid > 0 && waitpid (pid, &status, WNOHANG) == pid)
            ended = true;
        return ended;
    }

    Result wait()
    {
        if (! ended && pid > 0)
            waitpid (pid, &status, 0);
        ended = true;
        pid = -1;
        return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, contentOf (out), contentOf (err) };
    }

private:
    [[noreturn]] void runChild (const juce::File& workingFolder, const std::vector<std::string>& arguments,
                                const std::function<void()>& prepare)
    {
        std::vector<char*> argv { const_cast<char*> (THORNE_CLI_PATH) };
        for (const auto& a : arguments)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);

        const auto outFd = ::open (out.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto errFd = ::open (err.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir (workingFolder.getFullPathName().toRawUTF8()) != 0 || dup2 (outFd, 1) < 0 ||
            dup2 (errFd, 2) < 0)
            _exit (127);
        if (prepare)
            prepare();
        execv (argv[0], argv.data());
        _exit (127);
    }

    TemporaryFolder outputs;
    const juce::File out = outputs / "stdout", err = outputs / "stderr";
    pid_t pid = -1;
    int status = 0;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (ConverterProcess)
};

/** Runs the converter to its end. */
inline ConverterProcess::Result runConverter (const juce::File& workingFolder,
                                              const std::vector<std::string>& arguments,
                                              const std::function<void()>& prepare = {})
{
    return ConverterProcess (workingFolder, arguments, prepare).wait();
}
