// A second process for the single-instance tests, standing in for a copy that holds the
// store's lock. Usage: single_instance_child DIRECTORY. It listens and prints
// "listening"; then, read from standard input, "ready" answers requests (as a start-up
// whose window is up), "fail" closes them unanswered (as a start-up that failed). It
// prints "raised" for every request it answered, followed by the person asked for.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <string>
#include <unistd.h>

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

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        const std::string command(line, size_t(n));
        if (command.rfind("ready", 0) == 0)
            instance.ready(nullptr);
        else if (command.rfind("fail", 0) == 0)
            instance.fail();
    });
    return QCoreApplication::exec();
}
