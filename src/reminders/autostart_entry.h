// The login entry of the session's reminder service: an XDG autostart file,
// $XDG_CONFIG_HOME/autostart/org.kestova.Kestova.Reminders.desktop (~/.config when the
// variable is unset), that runs `kestova-reminders`, the service's executable beside
// this one. The switch of the reminders writes it when turned on and removes it when
// turned off; the desktop reads it at each login.
//
// The entry names the service by its absolute path, never a bare `kestova-reminders`
// that the login's PATH would resolve to whatever comes first. It is written as the
// store writes its files: a new file beside it, flushed, then renamed over the name, so
// that a link at the name is replaced, never followed, and a login never reads half an
// entry. An entry of an earlier version runs `kestova --remind`, which is the same
// service in that process: it goes on working until the app, at its next start, writes
// the current one over it (it is not isCurrent()).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestova {

class AutostartEntry {
public:
    static inline const QString fileName = QStringLiteral("org.kestova.Kestova.Reminders.desktop");

    // The entry's place for this user, from XDG_CONFIG_HOME as the desktop reads it.
    static QString defaultPath();

    // The service's executable's name.
    static inline const QString serviceName = QStringLiteral("kestova-reminders");

    // This process's executable, its links resolved.
    static QString runningProgram();
    // The service's executable beside runningProgram(), as the window starts it.
    static QString serviceProgram();

    // `program`: the executable the entry starts; empty for serviceProgram().
    explicit AutostartEntry(QString path = defaultPath(), QString program = {});

    const QString &path() const { return path_; }
    // The executable the entry starts.
    QString program() const;

    // Something is at the entry's place: a file, or a link whether it leads anywhere or
    // not.
    bool exists() const;
    // The entry this program writes is there: a plain file (not a link) holding exactly
    // contents(). An entry of another version or another place of the executable is not.
    bool isCurrent() const;

    // Writes the entry (whole or not at all, its folder made when missing) or removes
    // it; false with the reason in `error` when the file could not be written or taken
    // away. Writing an entry already there rewrites it; removing one not there is done.
    // A link at the entry's place is replaced or removed itself; what it leads to is
    // never touched.
    bool set(bool present, QString *error = nullptr);

    // The entry's text: names in English and Arabic from the string tables.
    QByteArray contents() const;

    // `arguments` (the program first) as the value of an Exec key, by the Desktop Entry
    // rules: an argument with a reserved character in double quotes, with the double
    // quote, the backtick, the dollar and the backslash escaped by a backslash inside;
    // every % doubled; then the escapes of any string value (a backslash doubled, line
    // breaks and tabs as \n, \t and \r), which a reader undoes first.
    static QByteArray execValue(const QStringList &arguments);

private:
    QString path_;
    QString program_;
};

} // namespace kestova
