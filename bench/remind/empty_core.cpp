// The floor of the reminder benchmark: a plain core application that starts its event
// loop and leaves at once, the least any Qt program without a window costs.
#include <QCoreApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
