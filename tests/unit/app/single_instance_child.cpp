// A second process for the single-instance tests, standing in for a copy that holds the
// store's lock. Usage: single_instance_child DIRECTORY. It listens and prints
// "listening"; then, read from standard input, "ready" answers requests (as a start-up
// whose window is up), "fail" closes them unanswered (as a start-up that failed), "hog"
// opens files until the process has no descriptor left and prints "hogged", "release"
// closes them again and prints "released". It prints "raised" for every request it
// answered, followed by the person asked for.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using kestova::SingleInstance;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: single_instance_child DIRECTORY\n");
        return 2;
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    QObject::connect(&instance, &SingleInstance::activationRequested, [](const QString &person) {
        std::puts(person.isEmpty() ? "raised" : qPrintable(QStringLiteral("raised ") + person));
        std::fflush(stdout);
    });
    QString error;
    if (!instance.listen(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    std::puts("listening");
    std::fflush(stdout);

    // Few descriptors, so that "hog" takes them all at once.
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > 256) {
        limit.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<int> hogged;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending; // commands come a line each, several to a read at times
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[64];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, size_t(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "ready") {
                instance.ready(nullptr);
            } else if (command == "fail") {
                instance.fail();
            } else if (command == "hog") {
                for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                    hogged.push_back(fd);
                std::puts("hogged");
                std::fflush(stdout);
            } else if (command == "release") {
                for (const int fd : hogged)
                    ::close(fd);
                hogged.clear();
                std::puts("released");
                std::fflush(stdout);
            }
        }
    });
    return QCoreApplication::exec();
}
