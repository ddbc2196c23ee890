#pragma once

#include "TemporaryFolder.h"
#include "TreeContent.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if JUCE_WINDOWS
/** The built command-line converter running in a working folder, its output streams going to files. */
class ConverterProcess
{
public:
    struct Result
    {
        int status = -1; // the exit status
        std::string out, err;
    };

    /** Starts the converter. Windows has no moment between creating a process and starting its program,
        so nothing can be prepared there: tests that need it are POSIX-only. */
    ConverterProcess (const juce::File& workingFolder, const std::vector<std::string>& arguments)
    {
        SECURITY_ATTRIBUTES inherited { sizeof (SECURITY_ATTRIBUTES), nullptr, TRUE };
        const auto outputFile = [&inherited] (const juce::File& file)
        {
            return CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        const auto outHandle = outputFile (out), errHandle = outputFile (err);

        STARTUPINFOW startup {};
        startup.cb = sizeof (startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = INVALID_HANDLE_VALUE;
        startup.hStdOutput = outHandle;
        startup.hStdError = errHandle;

        auto commandLine = quoted (THORNE_CLI_PATH);
        for (const auto& argument : arguments)
            commandLine += L" " + quoted (argument);

        PROCESS_INFORMATION started {};
        if (CreateProcessW (nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            workingFolder.getFullPathName().toWideCharPointer(), &startup, &started) != 0)
        {
            process = started.hProcess;
            CloseHandle (started.hThread);
        }

        CloseHandle (outHandle);
        CloseHandle (errHandle);
    }

    ~ConverterProcess()
    {
        if (process != nullptr)
            kill();
    }

    /** Ends the program at once, as a crash or a power switch would. */
    void kill()
    {
        if (! hasEnded())
            TerminateProcess (process, killedStatus);
        wait();
    }

    /** The lines the program has written to its standard output so far. */
    int linesWritten() const { return juce::StringArray::fromLines (juce::String (contentOf (out))).size(); }

    /** Whether the program has ended, without waiting for it. */
    bool hasEnded() { return process == nullptr || WaitForSingleObject (process, 0) == WAIT_OBJECT_0; }

    Result wait()
    {
        DWORD status = (DWORD) -1;

        if (process != nullptr)
        {
            WaitForSingleObject (process, INFINITE);
            GetExitCodeProcess (process, &status);
            CloseHandle (process);
            process = nullptr;
        }

        return { status == killedStatus ? -1 : (int) status, contentOf (out), contentOf (err) };
    }

private:
    static constexpr DWORD killedStatus = 0xdead;

    /** An argument as the C runtime reads it back: in quotes, with the backslashes before a quote doubled. */
    static std::wstring quoted (const std::string& argument)
    {
        const std::wstring text (juce::String::fromUTF8 (argument.c_str()).toWideCharPointer());
        std::wstring result = L"\"";
        size_t backslashes = 0;

        for (const auto c : text)
        {
            if (c == L'\\')
            {
                ++backslashes;
                continue;
            }

            result.append (c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            result += c;
            backslashes = 0;
        }

        result.append (backslashes * 2, L'\\');
        return result + L"\"";
    }

    TemporaryFolder outputs;
    const juce::File out = outputs / "stdout", err = outputs / "stderr";
    HANDLE process = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ConverterProcess)
};

#else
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
        : ConverterProcess (THORNE_CLI_PATH, workingFolder, arguments, prepare)
    {
    }

    /** Starts another program the same way (another build of the converter, say). */
    ConverterProcess (std::string programPath, const juce::File& workingFolder,
                      const std::vector<std::string>& arguments, const std::function<void()>& prepare = {})
        : program (std::move (programPath))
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

    /** What the program has written to its standard error so far. */
    std::string errorsWritten() const { return contentOf (err); }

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
        std::vector<char*> argv { const_cast<char*> (program.c_str()) };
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

    std::string program;
    TemporaryFolder outputs;
    const juce::File out = outputs / "stdout", err = outputs / "stderr";
    pid_t pid = -1;
    int status = 0;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (ConverterProcess)
};

#endif

/** Runs the converter to its end. */
#if JUCE_WINDOWS
inline ConverterProcess::Result runConverter (const juce::File& workingFolder,
                                              const std::vector<std::string>& arguments)
{
    return ConverterProcess (workingFolder, arguments).wait();
}
#else
inline ConverterProcess::Result runConverter (const juce::File& workingFolder,
                                              const std::vector<std::string>& arguments,
                                              const std::function<void()>& prepare = {})
{
    return ConverterProcess (workingFolder, arguments, prepare).wait();
}
#endif
