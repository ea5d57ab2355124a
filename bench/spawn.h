// Starting the programs a benchmark times from outside, as a launcher starts them: with
// exactly the environment given, standard output to a descriptor or the log, errors to
// the log, nothing on standard input and no other descriptor.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace kestova::bench {

using Environment = std::map<std::string, std::string>;

inline Environment currentEnvironment()
{
    Environment env;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return env;
}

enum class LogFile { Truncate, Append };

// Starts `argv` with exactly `env`; its standard output goes to `out` (or the log when
// negative), its errors to `log`. The child's id, or -1 when it could not be forked.
inline pid_t spawn(const std::vector<std::string> &argv, const Environment &env, int out,
                   const std::string &log, LogFile mode)
{
    std::vector<std::string> envText;
    for (const auto &[key, value] : env)
        envText.push_back(key + "=" + value);
    std::vector<char *> envp, args;
    for (std::string &entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = argv;
    for (std::string &word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int err = ::open(
        log.c_str(), O_WRONLY | O_CREAT | (mode == LogFile::Append ? O_APPEND : O_TRUNC), 0600);
    ::dup2(err, STDERR_FILENO);
    ::dup2(out >= 0 ? out : err, STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, STDIN_FILENO);
    ::close_range(3, ~0U, 0);
    ::execve(args[0], args.data(), envp.data());
    std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
    ::_exit(127);
}

} // namespace kestova::bench
