// The objects start-up creates before the first view, handed to QML as singletons:
// the one GeneralSettings and the system appearance. Each wrapper returns the installed
// instance; the engine does not own it.
#pragma once

#include "platform/system_appearance.h"
#include "providers/general_settings_provider.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

#include <cstdio>
#include <cstdlib>

namespace kestova {

template <typename T> T *installedSingleton(T *instance, const char *name)
{
    if (instance == nullptr) {
        // A view read a setting before start-up opened the store: a programming fault.
        std::fprintf(stderr, "kestova: %s is used before start-up created it\n", name);
        std::abort();
    }
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

struct GeneralSettingsForeign {
    Q_GADGET
    QML_FOREIGN(kestova::GeneralSettings)
    QML_NAMED_ELEMENT(GeneralSettings)
    QML_SINGLETON

public:
    static inline GeneralSettings *instance = nullptr;
    static GeneralSettings *create(QQmlEngine *, QJSEngine *)
    {
        return installedSingleton(instance, "GeneralSettings");
    }
};

struct SystemAppearanceForeign {
    Q_GADGET
    QML_FOREIGN(kestova::SystemAppearance)
    QML_NAMED_ELEMENT(SystemAppearance)
    QML_SINGLETON

public:
    static SystemAppearance *create(QQmlEngine *, QJSEngine *)
    {
        return installedSingleton(SystemAppearance::installed(), "SystemAppearance");
    }
};

} // namespace kestova
