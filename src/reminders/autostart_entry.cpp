// The autostart file of the reminder service: its Exec line, and its writing through a
// new file and a rename.
#include "reminders/autostart_entry.h"

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kestova {

namespace {

// The characters the Desktop Entry rules reserve in an Exec argument: one of them means
// the argument is quoted.
constexpr QStringView reserved = u" \t\n\r\"'\\><~|&;$*?#()`";

QString quotedArgument(const QString &argument)
{
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString text;
    if (quote)
        text += u'"';
    for (const QChar c : argument) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            text += u'\\';
        // A field code starts with %: a literal one is doubled, in quotes or not.
        if (c == u'%')
            text += u'%';
        text += c;
    }
    if (quote)
        text += u'"';
    return text;
}

// The escapes of a string value, which a reader undoes before it reads the quoting.
QString escapedValue(const QString &value)
{
    QString text;
    for (const QChar c : value) {
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else
            text += c;
    }
    return text;
}

QString systemError(const QString &what, int error)
{
    return QStringLiteral("%1: %2").arg(what, qt_error_string(error));
}

bool writeFully(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, std::size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Replaces whatever is at `path` with a plain file of `data`, 0644 as the desktop's
// files are: a new file in the same folder (created, never opened at a name that may be
// a link), flushed and renamed over the path, so that the path holds the old entry or
// the new one, whole, and a link there is replaced rather than written through.
bool replaceFile(const QString &path, const QByteArray &data, QString *why)
{
    const QFileInfo place(path);
    const QString folder = place.absolutePath();
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.") + place.fileName()
                                             + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *why = systemError(QStringLiteral("cannot create a file in %1").arg(folder), errno);
        return false;
    }
    const auto failed = [&](const QString &what, int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        *why = systemError(what, error);
        return false;
    };
    if (::fchmod(fd, 0644) != 0)
        return failed(QStringLiteral("cannot set the mode of %1").arg(path), errno, true);
    if (!writeFully(fd, data))
        return failed(QStringLiteral("cannot write %1").arg(path), errno, true);
    if (::fsync(fd) != 0)
        return failed(QStringLiteral("cannot flush %1").arg(path), errno, true);
    if (::close(fd) != 0)
        return failed(QStringLiteral("cannot write %1").arg(path), errno, false);
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        return failed(QStringLiteral("cannot replace %1").arg(path), errno, false);
    // The rename itself reaches the disk with the folder.
    const int folderFd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace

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

QString AutostartEntry::runningProgram()
{
    // Qt reads /proc/self/exe, which names the file itself; the kernel's own link stands
    // in where no application object is made yet.
    const QString program = QCoreApplication::instance() != nullptr
        ? QCoreApplication::applicationFilePath()
        : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString resolved = QFileInfo(program).canonicalFilePath();
    return resolved.isEmpty() ? program : resolved;
}

QString AutostartEntry::serviceProgram()
{
    return QFileInfo(runningProgram()).dir().filePath(serviceName);
}

AutostartEntry::AutostartEntry(QString path, QString program)
    : path_(std::move(path))
    , program_(std::move(program))
{
}

QString AutostartEntry::program() const
{
    return program_.isEmpty() ? serviceProgram() : program_;
}

bool AutostartEntry::exists() const
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path_).constData(), &info) == 0;
}

bool AutostartEntry::isCurrent() const
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path_).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const QByteArray expected = contents();
    if (info.st_size != off_t(expected.size()))
        return false;
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
}

QByteArray AutostartEntry::execValue(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted.append(quotedArgument(argument));
    return escapedValue(quoted.join(u' ')).toUtf8();
}

QByteArray AutostartEntry::contents() const
{
    const std::unique_ptr<AppLocalizations> english
        = lookupAppLocalizations(QLocale(QLocale::English));
    const std::unique_ptr<AppLocalizations> arabic
        = lookupAppLocalizations(QLocale(QLocale::Arabic));
    QByteArray text = "[Desktop Entry]\n"
                      "Type=Application\n";
    text += "Name=" + english->reminderAutostartName().toUtf8() + '\n';
    text += "Name[ar]=" + arabic->reminderAutostartName().toUtf8() + '\n';
    text += "Exec=" + execValue({program()}) + '\n';
    text += "Icon=org.kestova.Kestova\n"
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
    const QByteArray path = QFile::encodeName(path_);
    if (!present) {
        // A link goes itself; what it leads to stays.
        if (::unlink(path.constData()) == 0 || errno == ENOENT || errno == ENOTDIR)
            return true;
        return failed(systemError(QStringLiteral("cannot remove %1").arg(path_), errno));
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("cannot make the folder %1").arg(folder));
    QString why;
    if (!replaceFile(path_, contents(), &why))
        return failed(why);
    return true;
}

} // namespace kestova
