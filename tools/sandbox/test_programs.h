// Tests that start the build's programs and tools as child processes.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The command that starts a program of the build: under an emulator (a
// cross build) the emulator runs it, as the kernel cannot.
inline std::vector<std::string> built(std::vector<std::string> command)
{
#ifdef K5_EMULATOR
    command.insert(command.begin(), {K5_EMULATOR});
#endif
    return command;
}

// Starts the command with its standard output and error on the descriptors
// given (-1: the test's own).
inline pid_t spawn(std::vector<std::string> arguments, int stdoutFd = -1, int stderrFd = -1)
{
    pid_t child = fork();
    if (child == 0) {
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        if (stderrFd >= 0) {
            dup2(stderrFd, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for the process to end; -1 when it is still running after the wait
// (it is then killed).
inline int waitFor(pid_t pid, std::chrono::milliseconds limit)
{
    using namespace std::chrono_literals;
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}
