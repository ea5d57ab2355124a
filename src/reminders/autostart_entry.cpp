// The autostart file of the reminder run, written through a temporary file and a rename.
#include "reminders/autostart_entry.h"

#include "l10n/app_localizations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <memory>

namespace kestova {

// Builds a small desktop file and keeps it at, or takes it from, one path fixed when the object is
// made. set() is the call that changes the disk: it writes the text of contents() through
// QSaveFile, so the path holds the old entry or the whole new one. exists() asks the disk each
// time, so no remembered state can fall out of step.
QString AutostartEntry::defaultPath()
{
    // The XDG rule itself: an unset or relative XDG_CONFIG_HOME means ~/.config.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/") + fileName;
}

AutostartEntry::AutostartEntry(QString path)
    : path_(std::move(path))
{
}

bool AutostartEntry::exists() const
{
    return QFileInfo::exists(path_);
}

QByteArray AutostartEntry::contents()
{
    // Both languages are asked for outright, so the text does not depend on the locale the program
    // runs in.
    const std::unique_ptr<AppLocalizations> english
        = lookupAppLocalizations(QLocale(QLocale::English));
    const std::unique_ptr<AppLocalizations> arabic
        = lookupAppLocalizations(QLocale(QLocale::Arabic));
    QByteArray text = "[Desktop Entry]\n"
                      "Type=Application\n";
    text += "Name=" + english->reminderAutostartName().toUtf8() + '\n';
    text += "Name[ar]=" + arabic->reminderAutostartName().toUtf8() + '\n';
    text += "Exec=kestova --remind\n"
            "Icon=org.kestova.Kestova\n"
            "NoDisplay=true\n"
            "X-GNOME-Autostart-enabled=true\n";
    return text;
}

bool AutostartEntry::set(bool present, QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (!present) {
        QFile file(path_);
        // A file that is already gone counts as removed.
        if (!file.exists() || file.remove())
            return true;
        return failed(file.errorString());
    }
    // QSaveFile does not create folders, so this must come before open().
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return failed(
            QStringLiteral("cannot make the folder %1").arg(QFileInfo(path_).absolutePath()));
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // The result can be ignored here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the old file alone.
    file.write(contents());
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

} // namespace kestova
