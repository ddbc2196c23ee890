// thorne-bench-measure COMMAND [ARGUMENTS...] Runs the command with its output and error output thrown away
// and prints its wall time in seconds and the peak resident memory of the process in KiB, as "seconds kib".
// Exits with the command's status.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: thorne-bench-measure COMMAND [ARGUMENTS...]\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto pid = fork();

    if (pid == 0)
    {
        const auto null = open ("/dev/null", O_WRONLY);
        dup2 (null, 1);
        dup2 (null, 2);
        execvp (argv[1], argv + 1);
        _exit (127);
    }

    int status = 0;
    rusage usage {};
    wait4 (pid, &status, 0, &usage);
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    std::printf ("%.6f %ld\n", seconds, usage.ru_maxrss);
    return WIFEXITED (status) ? WEXITSTATUS (status) : 1;
}
