// The one way a C++ object reaches QML as a singleton: start-up (or a test) provides the
// instance to the engine before the first view loads, and the type's static create()
// returns it. The engine never owns it; the entry follows the object, so an instance
// that dies is never handed out afterwards, and a read before anything was provided
// stops the program with a line that names the singleton. An object QML makes reads what
// it depends on (the language, the clock) from its own engine the same way.
#pragma once

#include <QHash>
#include <QJSEngine>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <type_traits>

namespace kestova {

namespace detail {

// The instances provided to one engine, by type; a child of the engine.
class QmlProvided final : public QObject {
    Q_OBJECT

public:
    static QmlProvided &of(QJSEngine &engine);
    void set(const QMetaObject &type, QObject *instance) { instances_.insert(&type, instance); }
    QObject *get(const QMetaObject &type) const { return instances_.value(&type); }

private:
    using QObject::QObject;
    QHash<const QMetaObject *, QPointer<QObject>> instances_;
};

// The instance provided for `type`, in C++ ownership; aborts naming `qmlName` if none.
QObject *provided(QJSEngine *engine, const QMetaObject &type, const char *qmlName);
// The same for the engine `object` lives in; none counts as nothing provided.
QObject *providedToEngineOf(const QObject &object, const QMetaObject &type, const char *qmlName);

} // namespace detail

// Makes `instance` what QML reads as the singleton of type T in `engine`, for as long as
// the instance lives. Providing another replaces it for the singletons not yet read.
template <typename T> void provideToQml(QJSEngine &engine, std::type_identity_t<T> &instance)
{
    detail::QmlProvided::of(engine).set(T::staticMetaObject, &instance);
}

// For T::create(QQmlEngine *, QJSEngine *): the instance provided to `engine`.
template <typename T> T *providedToQml(QJSEngine *engine, const char *qmlName)
{
    return static_cast<T *>(detail::provided(engine, T::staticMetaObject, qmlName));
}

// For an object QML made, from its classBegin() on: the instance of T provided to the
// engine it lives in; none stops the program with the same line, naming `qmlName`.
template <typename T> T &providedToEngineOf(const QObject &object, const char *qmlName)
{
    return *static_cast<T *>(detail::providedToEngineOf(object, T::staticMetaObject, qmlName));
}

} // namespace kestova
