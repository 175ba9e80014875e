// Kills a child process at a chosen instant of its work: the child reports that it is ready and
// then one byte per finished step through a pipe; the parent waits for "ready", sleeps the
// given time (or, aimed at a store write, waits for that write to start and sleeps from there),
// sends SIGKILL and counts the steps the child confirmed before it died. A child that watches its
// writes also reports the start and end of every store write and each statement inside one, so
// the parent knows whether the kill landed inside a write.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/SavedSettings.h"

namespace servicestest {

// Handed to the child's work: ready() once it can start, step() after every finished step.
class KillProgress {
public:
    explicit KillProgress(int fd) : m_fd(fd) {}
    void ready() { send('r'); }
    void step() { send('s'); }

    // From now on (after ready()) reports every write of the shared store through the pipe: '('
    // before it starts, '.' after each of its statements, ')' once it has ended. After each
    // statement the child holds still for a random 0 to `pauseUs` microseconds, so that a kill
    // aimed at a write lands inside it, between its statements. The game's clock is the
    // harness's, so the pauses change nothing it does.
    void watchWrites(unsigned seed, unsigned pauseUs) {
        m_random.seed(seed);
        engine::SavedSettings::getInstance().setWriteObserver([this, pauseUs](engine::SavedSettings::WriteStage stage) {
            using Stage = engine::SavedSettings::WriteStage;
            if (stage == Stage::kStarts) {
                send('(');
            } else if (stage == Stage::kStatementDone) {
                send('.');
                if (pauseUs > 0) ::usleep(m_random() % (pauseUs + 1));
            } else {
                send(')');
            }
        });
    }

private:
    void send(char c) {
        if (::write(m_fd, &c, 1) != 1) ::_exit(5);
    }
    int m_fd;
    std::mt19937 m_random;
};

struct KillResult {
    bool killed = false;  // the child ended by the SIGKILL (not by exiting or another signal)
    int confirmed = 0;    // steps it reported finished
    int exitCode = -1;    // the child's exit code when it exited instead (-1 otherwise)
    // With watchWrites(): the store writes started and ended after ready(), and the statements
    // each of them had done when it ended or the child died.
    int writesStarted = 0;
    int writesEnded = 0;
    std::vector<int> statementsPerWrite;
    // The child died inside a write: it had started one and not ended it.
    bool insideWrite() const { return writesStarted > writesEnded; }

    // Counts one byte of the child's report.
    void tally(char c) {
        if (c == 's') {
            ++confirmed;
        } else if (c == '(') {
            ++writesStarted;
            statementsPerWrite.push_back(0);
        } else if (c == '.' && !statementsPerWrite.empty()) {
            ++statementsPerWrite.back();
        } else if (c == ')') {
            ++writesEnded;
        }
    }
};

// Where a kill is aimed: `delay` after the start of the `write`-th store write after ready() (1
// for the first; the child watches its writes). A child that starts no such write within
// `patience` is killed then; one that exits before is not killed (its exit code is answered).
// The patience only guards against a child that hangs: a sanitized child on a loaded machine
// can take minutes to reach a late write.
struct KillAim {
    int write = 1;
    std::chrono::microseconds delay{0};
    std::chrono::milliseconds patience{600000};
};

namespace detail {

// Runs work(progress) in a child; `wait(fd, result)` runs in the parent after the child's ready()
// and returns when the kill is due. The rest of the child's report is read after it died.
template <typename Work, typename Wait>
KillResult killChild(Work work, Wait wait) {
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
    if (ready) wait(fds[0], result);
    ::kill(child, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child, &status, 0) == child;
    while (::read(fds[0], &c, 1) == 1) result.tally(c);
    ::close(fds[0]);
    result.killed = ready && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (reaped && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace detail

// Runs work(progress) in a child; the child must not return from it (it may wait for the kill
// with pause()). The kill comes `delay` after the child's ready().
template <typename Work>
KillResult killDuringWork(Work work, std::chrono::microseconds delay) {
    return detail::killChild(work, [delay](int, KillResult&) { std::this_thread::sleep_for(delay); });
}

// Runs work(progress) in a child that watches its writes and kills it where `aim` says.
template <typename Work>
KillResult killAtWrite(Work work, const KillAim& aim) {
    return detail::killChild(work, [&aim](int fd, KillResult& result) {
        const auto deadline = std::chrono::steady_clock::now() + aim.patience;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            char c = 0;
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0 || ::read(fd, &c, 1) != 1)
                return;  // out of patience, or the child ended
            result.tally(c);
            if (c == '(' && result.writesStarted == aim.write) {
                std::this_thread::sleep_for(aim.delay);
                return;
            }
        }
    });
}

// Runs work(progress) in a child that watches its writes and ends by itself (answers its report
// and exit code): what a kill aimed at its writes can expect to meet.
template <typename Work>
KillResult watchWrites(Work work) {
    KillAim never;
    never.write = INT_MAX;
    return killAtWrite(work, never);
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
