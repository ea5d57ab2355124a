// The instances provided to each engine.
#include "qml_provided.h"

#include <QQmlEngine>

#include <cstdio>
#include <cstdlib>

namespace kestova::detail {

QmlProvided &QmlProvided::of(QJSEngine &engine)
{
    if (auto *provided = engine.findChild<QmlProvided *>(QString(), Qt::FindDirectChildrenOnly))
        return *provided;
    return *new QmlProvided(&engine);
}

QObject *provided(QJSEngine *engine, const QMetaObject &type, const char *qmlName)
{
    QObject *instance = engine ? QmlProvided::of(*engine).get(type) : nullptr;
    if (instance == nullptr) {
        // A view read the singleton before start-up provided it: a programming fault.
        std::fprintf(stderr, "kestova: %s is used before start-up provided it\n", qmlName);
        std::abort();
    }
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QObject *providedToEngineOf(const QObject &object, const QMetaObject &type, const char *qmlName)
{
    return provided(qmlEngine(&object), type, qmlName);
}

} // namespace kestova::detail
