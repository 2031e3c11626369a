#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace support {

// A child process that reports through a pipe what it has done and is killed by SIGKILL at some
// moment: the loop of every test that proves a kill loses nothing acknowledged. Header-only and
// std/POSIX only, so engine suites (which link no game code) use it too.
class KilledChild {
public:
    using Acknowledge = std::function<void(int)>;

    // Forks; the child runs `work`, which acknowledges each finished step by its number, and
    // ends when `work` returns (0) or an acknowledgement cannot be written (4). `work` ends the
    // child with _exit on its own failures; it never returns into the test.
    static KilledChild Fork(const std::function<void(const Acknowledge&)>& work) {
        KilledChild child;
        int ends[2];
        if (pipe(ends) != 0) return child;
        child.pid_ = fork();
        if (child.pid_ == 0) {
            close(ends[0]);
            const int out = ends[1];
            work([out](int step) {
                if (write(out, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(4);
            });
            _exit(0);
        }
        close(ends[1]);
        child.read_ = ends[0];
        return child;
    }

    // Starts a program (argv[0] is its path) with its stdout and stderr into the pipe, and
    // `environment` ("NAME=value") added to this process's own.
    static KilledChild Exec(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment = {}) {
        KilledChild child;
        int ends[2];
        if (argv.empty() || pipe(ends) != 0) return child;
        child.pid_ = fork();
        if (child.pid_ == 0) {
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            close(ends[1]);
            for (const std::string& variable : environment) putenv(strdup(variable.c_str()));
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(ends[1]);
        child.read_ = ends[0];
        return child;
    }

    KilledChild(KilledChild&& other) noexcept : pid_(other.pid_), read_(other.read_) {
        other.pid_ = -1;
        other.read_ = -1;
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;
    KilledChild& operator=(KilledChild&&) = delete;
    ~KilledChild() {
        if (pid_ > 0) Kill();
    }

    bool started() const { return pid_ > 0 && read_ >= 0; }

    // The next acknowledged step; false once the child has ended and the pipe is empty.
    bool ReadStep(int& step) {
        return read_ >= 0 && read(read_, &step, sizeof step) == static_cast<ssize_t>(sizeof step);
    }

    // The next line of output, waiting at most `timeoutMs` for it; false when none came (the
    // child ended, or it was silent that long).
    bool ReadLine(std::string& line, int timeoutMs) {
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            pollfd ready{read_, POLLIN, 0};
            if (read_ < 0 || poll(&ready, 1, timeoutMs) <= 0) return false;
            char chunk[4096];
            const ssize_t got = read(read_, chunk, sizeof chunk);
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

    struct End {
        bool killed = false;  // ended by the SIGKILL (false: it had ended by itself)
        int exitCode = -1;    // when it ended by itself
    };

    // SIGKILL (a child that already ended is only reaped), then reaped. The output written before
    // the kill stays readable; ReadStep and ReadLine drain it.
    End Kill() {
        End end;
        if (pid_ <= 0) return end;
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) {
            end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
        }
        pid_ = -1;
        return end;
    }

    // The rest of the output after a kill, line by line.
    std::vector<std::string> RestLines() {
        std::vector<std::string> lines;
        for (std::string line; ReadLine(line, 0);) lines.push_back(line);
        if (!buffer_.empty()) lines.push_back(buffer_);  // a line cut by the kill
        buffer_.clear();
        return lines;
    }

    void CloseOutput() {
        if (read_ >= 0) close(read_);
        read_ = -1;
    }

private:
    KilledChild() = default;
    pid_t pid_ = -1;
    int read_ = -1;
    std::string buffer_;
};

struct KillOutcome {
    int acknowledged = -1;  // the last step acknowledged, those read after the kill included
    KilledChild::End end;
};

// The common round: a forked child runs `work`; once it has acknowledged step `killAfter` (and
// `delayMicros` more have passed) it is killed; every step it acknowledged before dying is read.
inline KillOutcome ForkAndKill(const std::function<void(const KilledChild::Acknowledge&)>& work,
                               int killAfter, unsigned delayMicros = 0) {
    KillOutcome outcome;
    KilledChild child = KilledChild::Fork(work);
    if (!child.started()) return outcome;
    int step = 0;
    while (outcome.acknowledged < killAfter && child.ReadStep(step)) outcome.acknowledged = step;
    if (delayMicros > 0) usleep(delayMicros);
    outcome.end = child.Kill();
    while (child.ReadStep(step)) outcome.acknowledged = step;
    child.CloseOutput();
    return outcome;
}

}  // namespace support
