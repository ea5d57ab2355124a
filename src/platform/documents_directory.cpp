// The documents folder as the desktop reports it.
#include "documents_directory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kestova {

namespace {

// The home folder the password database gives this user, or nothing.
QString homeFromPasswordDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr)
        return {};
    return QFile::decodeName(found->pw_dir);
}

} // namespace

std::optional<QString> StandardDocumentsDirectory::path() const
{
    // Qt takes the home folder from HOME alone and falls back to "/" without it. The
    // password database knows it too; HOME is set from there so that every path Qt
    // derives (the desktop's user-dirs file among them) agrees.
    if (qEnvironmentVariable("HOME").isEmpty()) {
        const QString home = homeFromPasswordDatabase();
        if (home.isEmpty() || QDir::isRelativePath(home))
            return std::nullopt;
        qputenv("HOME", QFile::encodeName(home));
    }
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a home folder Qt answers with an empty or relative path; neither is a place
    // to keep settings.
    if (path.isEmpty() || QDir::isRelativePath(path))
        return std::nullopt;
    return QDir::cleanPath(path);
}

} // namespace kestova
