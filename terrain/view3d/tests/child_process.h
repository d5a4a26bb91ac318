// Runs a test body in a forked child (the 3D view's threads never end);
// the child's failures fail the test, and so does a child that ends before
// its body does (a halt's exit(0) included): only a body that ran to its
// end without failures exits with kChildPassed. A plain fork rather than a
// death test: under qemu-user the binary cannot be executed again, and the
// body captures the output it checks itself.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

constexpr int kChildPassed = 42;

inline void RunInChild(const std::function<void()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        body();
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : kChildPassed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 1) << "the child's checks failed (its output is above)";
    EXPECT_TRUE(WEXITSTATUS(status) == kChildPassed || WEXITSTATUS(status) == 1)
        << "the child ended before its checks did, with status " << WEXITSTATUS(status);
}
