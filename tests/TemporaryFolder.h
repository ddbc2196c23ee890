#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

/** A path below a folder: folder / "Sub/A.preset". */
inline juce::File operator/ (const juce::File& folder, const juce::String& relativePath)
{
    return folder.getChildFile (relativePath);
}

/** A path written with "/" as the system writes it: with its own separator, and on Windows a path from
    the top ("/Library") on the working folder's drive, as JUCE takes it. */
inline juce::String native (const juce::String& path)
{
    const auto withSeparators = path.replaceCharacter ('/', juce::File::getSeparatorChar());
#if JUCE_WINDOWS
    if (path.startsWithChar ('/'))
        return juce::File::getCurrentWorkingDirectory().getFullPathName().substring (0, 2) + withSeparators;
#endif
    return withSeparators;
}

/** The folder the plug-ins' content is installed in, as the system names it: on Windows below the
    folder the environment's ProgramData names. */
inline juce::String installedContentRoot()
{
#if JUCE_WINDOWS
    return juce::String (_wgetenv (L"ProgramData")) + "\\Halvorn";
#else
    return "/Library/Application Support/Halvorn";
#endif
}

/** A relative path the system gave, written with "/" whatever the system, to compare trees by. */
inline juce::String withSlashes (const juce::String& relativePath)
{
#if JUCE_WINDOWS
    return relativePath.replaceCharacter ('\\', '/');
#else
    return relativePath;
#endif
}

/** Writes the bytes to the file in place, creating its folders. In place, because JUCE's replaceWithData
    deletes the file for empty data and goes through a temporary file whose longer name some tests cannot
    afford. */
inline void writeTestFile (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (out.write (bytes.data(), bytes.size()));
}

/** Makes the file that long without writing its bytes: a sparse file, which takes no disk space. */
inline void setSparseLength (const juce::File& file, int64_t length)
{
    file.getParentDirectory().createDirectory();
#if JUCE_WINDOWS
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE (handle, INVALID_HANDLE_VALUE) << file.getFullPathName();
    DWORD returned = 0;
    DeviceIoControl (handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = length;
    const auto set = SetFilePointerEx (handle, end, nullptr, FILE_BEGIN) != 0 && SetEndOfFile (handle) != 0;
    CloseHandle (handle);
    ASSERT_TRUE (set) << file.getFullPathName();
#else
    file.create();
    ASSERT_EQ (truncate (file.getFullPathName().toRawUTF8(), (off_t) length), 0) << file.getFullPathName();
#endif
}

#if JUCE_WINDOWS
/** Under Wine: starts a Unix program, which Wine runs as it runs any other, and waits until done()
    holds, since Wine cannot wait for a Unix process. False when this is not Wine or it never holds. */
template <typename Done>
bool runUnixCommand (const juce::StringArray& arguments, Done&& done)
{
    const auto kernel = GetModuleHandleW (L"kernel32");
    using UnixNameCall = char*(CDECL*) (LPCWSTR);
    using DosNameCall = WCHAR*(CDECL*) (const char*);
    const auto unixNameOf = (UnixNameCall) (void*) GetProcAddress (kernel, "wine_get_unix_file_name");
    const auto dosNameOf = (DosNameCall) (void*) GetProcAddress (kernel, "wine_get_dos_file_name");

    if (unixNameOf == nullptr || dosNameOf == nullptr)
        return false;

    // Arguments that are Windows paths ("C:\...") become the Unix paths Wine maps them to.
    juce::String line;
    for (const auto& argument : arguments)
    {
        auto unix = argument;
        if (argument[1] == ':')
        {
            auto* name = unixNameOf (argument.toWideCharPointer());
            unix = juce::String::fromUTF8 (name);
            HeapFree (GetProcessHeap(), 0, name);
        }
        else if (argument.startsWithChar ('/'))
        {
            auto* name = dosNameOf (argument.toRawUTF8());
            unix = juce::String (name);
            HeapFree (GetProcessHeap(), 0, name);
        }
        line << (line.isEmpty() ? "" : " ") << unix.quoted();
    }

    std::wstring command (line.toWideCharPointer());
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION process {};

    if (CreateProcessW (nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process) == 0)
        return false;

    CloseHandle (process.hThread);
    CloseHandle (process.hProcess);

    for (int waited = 0; ! done() && waited < 10000; waited += 10)
        Sleep (10);

    return done();
}
#endif

/** Makes a symbolic link to a folder. JUCE built with MinGW cannot make one, and Wine's
    CreateSymbolicLinkW makes nothing; under Wine the Unix ln makes it, and Windows programs then see it
    as a plain folder. */
inline bool makeFolderLink (const juce::File& target, const juce::File& link)
{
#if JUCE_WINDOWS
    const auto isMade = [&link] { return link.isDirectory(); };

    if (runUnixCommand ({ "/bin/ln", "-s", "--", target.getFullPathName(), link.getFullPathName() }, isMade))
        return true;

    return CreateSymbolicLinkW (link.getFullPathName().toWideCharPointer(),
                                target.getFullPathName().toWideCharPointer(),
                                SYMBOLIC_LINK_FLAG_DIRECTORY | 2 /* allow unprivileged create */) != 0;
#else
    return target.createSymbolicLink (link, false);
#endif
}

/** Moves a file or folder as another program would. Under Wine that is the Unix mv, which, unlike a
    Windows program, can move a folder that the converter holds open. */
inline bool moveAsAnotherProgram (const juce::File& from, const juce::File& to)
{
#if JUCE_WINDOWS
    return runUnixCommand ({ "/bin/mv", "--", from.getFullPathName(), to.getFullPathName() },
                           [&from, &to] { return ! from.exists() && to.exists(); });
#else
    return from.moveFileTo (to);
#endif
}

/** A fresh folder below the system's temporary folder, deleted with everything in it at the end. Made
    with mkdtemp, so test programs running side by side never share one. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (makeUniqueFolder())
    {
    }
    ~TemporaryFolder()
    {
        // JUCE goes by full paths, which a tree deeper than the system's path limit outgrows; rm does not.
        if (! folder.deleteRecursively (false))
            removeWithRm (folder);
    }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const
    {
        return folder.getChildFile (relativePath);
    }

    /** Removes a tree of any depth, and quickly: JUCE takes seconds over a tree of thousands of levels. */
    static void removeWithRm (const juce::File& tree)
    {
#if JUCE_WINDOWS
        // Under Wine a Unix link is a folder that no Windows call removes.
        runUnixCommand ({ "/bin/rm", "-rf", "--", tree.getFullPathName() },
                        [&tree] { return ! tree.exists(); });
#else
        const auto path = tree.getFullPathName().toStdString();

        if (const auto child = fork(); child == 0)
        {
            execlp ("rm", "rm", "-rf", "--", path.c_str(), (char*) nullptr);
            _exit (127);
        }
        else if (child > 0)
        {
            waitpid (child, nullptr, 0);
        }
#endif
    }

private:
    static juce::File makeUniqueFolder()
    {
#if JUCE_WINDOWS
        // CreateDirectoryW fails when the folder exists, so a name taken by another test is never shared.
        for (;;)
        {
            const auto folder =
                    juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("thorne-test-" + juce::Uuid().toString().substring (0, 12));

            if (CreateDirectoryW (folder.getFullPathName().toWideCharPointer(), nullptr) != 0)
                return folder;

            if (GetLastError() != ERROR_ALREADY_EXISTS)
                throw std::runtime_error ("cannot make a temporary folder");
        }
#else
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("thorne-test-XXXXXX")
                               .getFullPathName()
                               .toStdString();

        if (mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("cannot make a temporary folder");

        return juce::File (pattern);
#endif
    }

    juce::File folder;
};
