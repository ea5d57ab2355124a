// The documents folder as the desktop reports it.
#include "documents_directory.h"

#include <QDir>
#include <QStandardPaths>

namespace kestova {

std::optional<QString> StandardDocumentsDirectory::path() const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a home folder Qt answers with an empty or relative path; neither is a place
    // to keep settings.
    if (path.isEmpty() || QDir::isRelativePath(path))
        return std::nullopt;
    return QDir::cleanPath(path);
}

} // namespace kestova
