// The login entry of the reminder run while the app is closed: an XDG autostart file,
// $XDG_CONFIG_HOME/autostart/org.kestova.Kestova.Reminders.desktop (~/.config when the
// variable is unset), that runs `kestova --remind`. The switch of the reminders writes
// it when turned on and removes it when turned off; the desktop reads it at each login.
#pragma once

#include <QByteArray>
#include <QString>

namespace kestova {

class AutostartEntry {
public:
    static inline const QString fileName = QStringLiteral("org.kestova.Kestova.Reminders.desktop");

    // The entry's place for this user, from XDG_CONFIG_HOME as the desktop reads it.
    static QString defaultPath();

    explicit AutostartEntry(QString path = defaultPath());

    const QString &path() const { return path_; }
    bool exists() const;

    // Writes the entry (whole or not at all, its folder made when missing) or removes
    // it; false with the reason in `error` when the file could not be written or taken
    // away. Writing an entry already there rewrites it; removing one not there is done.
    bool set(bool present, QString *error = nullptr);

    // The entry's text: names in English and Arabic from the string tables.
    static QByteArray contents();

private:
    QString path_;
};

} // namespace kestova
