// A second process for the single-instance tests: claims the socket in a folder, prints
// the outcome, and while it is the first copy prints a line for every start it raised.
// Usage: single_instance_child DIRECTORY
#include "app/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

using kestova::SingleInstance;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: single_instance_child DIRECTORY\n");
        return 2;
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        std::puts("raised");
        std::fflush(stdout);
    });
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        std::puts("first");
        std::fflush(stdout);
        return QCoreApplication::exec();
    case SingleInstance::Claim::AlreadyRunning:
        std::puts("already running");
        return 0;
    case SingleInstance::Claim::Unreachable:
        std::puts("unreachable");
        return 0;
    }
    return 3;
}
