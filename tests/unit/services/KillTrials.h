// Kills a child process at a chosen instant of its work: the child reports that it is ready and
// then one byte per finished step through a pipe; the parent waits for "ready", sleeps the
// given time, sends SIGKILL and counts the steps the child confirmed before it died.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/io/SavedSettings.h"

namespace servicestest {

// Handed to the child's work: ready() once it can start, step() after every finished step.
class KillProgress {
public:
    explicit KillProgress(int fd) : m_fd(fd) {}
    void ready() { send('r'); }
    void step() { send('s'); }

private:
    void send(char c) {
        if (::write(m_fd, &c, 1) != 1) ::_exit(5);
    }
    int m_fd;
};

struct KillResult {
    bool killed = false;  // the child ended by the SIGKILL (not by exiting or another signal)
    int confirmed = 0;    // steps it reported finished
    int exitCode = -1;    // the child's exit code when it exited instead (-1 otherwise)
};

// Runs work(progress) in a child; the child must not return from it (it may wait for the kill
// with pause()). The kill comes `delay` after the child's ready().
template <typename Work>
KillResult killDuringWork(Work work, std::chrono::microseconds delay) {
    KillResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        KillProgress progress(fds[1]);
        work(progress);
        ::_exit(3);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return result;
    }
    char c = 0;
    const bool ready = ::read(fds[0], &c, 1) == 1 && c == 'r';
    if (ready) std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child, &status, 0) == child;
    while (::read(fds[0], &c, 1) == 1) ++result.confirmed;
    ::close(fds[0]);
    result.killed = ready && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (reaped && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// Runs work() in a child and answers its exit code (100 + the signal when a signal ended it,
// -1 when it could not be run).
template <typename Work>
int runChild(Work work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Runs the tests matching `filter` in a fresh copy of this program and answers its exit code:
// for trials whose children make a GL context of their own, when this process holds one
// already (an earlier test opened it).
inline int runInFreshCopy(const std::string& filter) {
    return runChild([&filter] {
        const std::string argument = "--gtest_filter=" + filter;
        ::execl("/proc/self/exe", "test", argument.c_str(), static_cast<char*>(nullptr));
        return 99;
    });
}

// The child opens the shared store at `path` and runs step(0) … step(count - 1), each of which
// answers false on a failure that must not happen (the child then exits instead of being
// killed); after the last it waits for the kill.
template <typename Step>
KillResult killDuringSteps(const std::string& path, int count, Step step, std::chrono::microseconds delay) {
    return killDuringWork(
        [&](KillProgress& progress) {
            if (!engine::SavedSettings::getInstance().open(path)) ::_exit(1);
            progress.ready();
            for (int i = 0; i < count; ++i) {
                if (!step(i)) ::_exit(2);
                progress.step();
            }
            for (;;) ::pause();
        },
        delay);
}

// Random kill delays that follow how long the child's work takes on this machine at this
// moment: a kill that came after the last step narrows the range, one that came before the
// first step widens it, so that most kills land while the child works however loaded the
// machine is.
class KillDelays {
public:
    // `initialRange`: the first delays' upper bound, in microseconds.
    explicit KillDelays(unsigned seed, unsigned initialRange = 20000)
        : m_random(seed), m_range(initialRange), m_cap(std::max<unsigned>(2000000, initialRange * 8)) {}
    std::chrono::microseconds next() { return std::chrono::microseconds(m_random() % (m_range + 1)); }
    void record(const KillResult& result, int steps) {
        if (result.confirmed >= steps)
            m_range = std::max<unsigned>(m_range * 3 / 4, 100);
        else if (result.confirmed == 0)
            m_range = std::min<unsigned>(m_range * 5 / 4 + 1, m_cap);
        if (result.confirmed < steps) ++m_killedWorking;
    }
    // Trials whose kill landed before the last step was done.
    int killedWorking() const { return m_killedWorking; }

private:
    std::mt19937 m_random;
    unsigned m_range;  // microseconds
    unsigned m_cap;    // the widest range
    int m_killedWorking = 0;
};

}  // namespace servicestest
