// The QML face of the engine's localization context: views read their texts as
// `L10n.table.homeTitle`, and every such binding rebuilds when the table changes.
// The root hands in the stored language; the rest is resolved here, again whenever the
// desktop announces a change of its languages while none is stored.
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/toolkit_localizations.h"
#include "qml/qml_provided.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace kestova {

class LocalizationContext;
class SystemLocales;

class L10nSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON
    Q_PROPERTY(kestova::AppLocalizations *table READ table NOTIFY localeChanged)
    Q_PROPERTY(kestova::ToolkitLocalizations *toolkit READ toolkit NOTIFY localeChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY localeChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection NOTIFY localeChanged)
    // Whether the window speaks Arabic: what the language switch shows, whatever was
    // stored.
    Q_PROPERTY(bool languageIsArabic READ languageIsArabic NOTIFY localeChanged)

public:
    L10nSingleton(LocalizationContext &context, std::shared_ptr<const SystemLocales> system,
                  QObject *parent = nullptr);

    static L10nSingleton *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<L10nSingleton>(engine, "L10n");
    }

    // The context it wraps: what the page states QML makes speak through.
    LocalizationContext &localization() const { return context_; }

    AppLocalizations *table() const;
    ToolkitLocalizations *toolkit() const;
    QString languageCode() const;
    QLocale locale() const;
    Qt::LayoutDirection textDirection() const;
    bool languageIsArabic() const;

    // Switches the window to the stored language ("ar" or "en"), or, when it is empty,
    // to the system's preferred locale that has a table, else Arabic.
    Q_INVOKABLE void applyStoredLanguage(const QString &storedLanguage);

signals:
    void localeChanged();

protected:
    // Seen for every object of the application: a QEvent::LocaleChange, which Qt sends
    // when the desktop's locale settings change, re-resolves a language not stored.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resolve();

    LocalizationContext &context_;
    std::shared_ptr<const SystemLocales> system_;
    // The last stored language handed in ("" to follow the system); nothing is resolved
    // on a change of the system's languages before the root has handed one in.
    std::optional<QString> storedLanguage_;
};

// Lets QML see the string table's properties with their types.
struct AppLocalizationsForeign {
    Q_GADGET
    QML_FOREIGN(kestova::AppLocalizations)
    QML_NAMED_ELEMENT(AppLocalizations)
    QML_UNCREATABLE("String tables come from L10n.table.")
};

struct ToolkitLocalizationsForeign {
    Q_GADGET
    QML_FOREIGN(kestova::ToolkitLocalizations)
    QML_NAMED_ELEMENT(ToolkitLocalizations)
    QML_UNCREATABLE("Toolkit texts come from L10n.toolkit.")
};

} // namespace kestova
