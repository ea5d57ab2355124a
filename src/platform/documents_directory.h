// Where the user keeps documents: the settings live in a folder below it.
#pragma once

#include <QString>

#include <optional>

namespace kestova {

class DocumentsDirectory {
public:
    virtual ~DocumentsDirectory() = default;
    // The absolute path of the user's documents folder, or nothing when the platform
    // reports none. The folder need not exist yet.
    virtual std::optional<QString> path() const = 0;
};

// The desktop's answer through QStandardPaths: on Linux the folder that
// user-dirs.dirs names (XDG_DOCUMENTS_DIR), else $HOME/Documents. Without HOME (unset or
// empty) the home folder comes from the password database, and HOME is set to it.
class StandardDocumentsDirectory final : public DocumentsDirectory {
public:
    std::optional<QString> path() const override;
};

// A fixed answer, for tests.
class FixedDocumentsDirectory final : public DocumentsDirectory {
public:
    explicit FixedDocumentsDirectory(std::optional<QString> path)
        : path_(std::move(path))
    {
    }
    std::optional<QString> path() const override { return path_; }

private:
    std::optional<QString> path_;
};

} // namespace kestova
