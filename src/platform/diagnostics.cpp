// The message handler that keeps the program's own lines as they are promised.
#include "platform/diagnostics.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>

namespace kestova {

Q_LOGGING_CATEGORY(lcPlatform, "kestova.platform")

namespace {

QtMessageHandler qtHandler = nullptr;

bool isOwnCategory(const char *category)
{
    static constexpr char prefix[] = "kestova.";
    return category != nullptr && std::strncmp(category, prefix, sizeof prefix - 1) == 0;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isOwnCategory(context.category)) {
        qtHandler(type, context, message);
        return;
    }
    // One write, so that lines from two threads do not interleave.
    const QByteArray line = message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void installMessageHandler()
{
    qtHandler = qInstallMessageHandler(handleMessage);
}

} // namespace kestova
