// One folder as the file chooser lists it: its folders first, then the files whose
// suffix the chooser asks for, each group in the current language's order (numbers by
// value: "photo 9" before "photo 10"); hidden entries left out. Anything that is not a
// folder counts as a file, pipes and devices too: the import says why it refuses one. Read at once,
// as a file dialog's folder is small and the user waits for it anyway.
#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestova {

class FolderListing : public QAbstractListModel {
    Q_OBJECT
    // Input: the language of the texts and of the order, "ar" or "en".
    Q_PROPERTY(
        QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    // Input: the suffixes of the files to list, without the dot ("ics"); none lists
    // every file.
    Q_PROPERTY(QStringList suffixes READ suffixes WRITE setSuffixes NOTIFY suffixesChanged)
    // The folder listed, a local file URL.
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // True when the folder could not be read; the list is then empty.
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY folderChanged)
    Q_PROPERTY(int count READ count NOTIFY folderChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsFolderRole,
        UrlRole,
    };
    Q_ENUM(Role)

    explicit FolderListing(QObject *parent = nullptr);

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);
    QStringList suffixes() const { return suffixes_; }
    void setSuffixes(const QStringList &suffixes);
    QUrl folder() const { return folder_; }
    // Lists `folder`; a URL that is not a local folder leaves the listing unreadable.
    void setFolder(const QUrl &folder);

    QString folderName() const;
    QString folderPath() const;
    bool canGoUp() const;
    bool unreadable() const { return unreadable_; }
    int count() const { return static_cast<int>(rows_.size()); }

    // Lists the folder above; returns the index there of the folder left, or -1.
    Q_INVOKABLE int goUp();
    // Reads the folder again (after something was saved into it, say).
    Q_INVOKABLE void refresh();
    // The row named `name`, or -1.
    Q_INVOKABLE int indexOf(const QString &name) const;
    // The file or folder of row `row`; an empty URL outside the rows.
    Q_INVOKABLE QUrl urlAt(int row) const;
    Q_INVOKABLE bool isFolderAt(int row) const;

    // What is wrong with `name` as the name of a file to save in this folder, in the
    // current language (a folder that cannot be read takes no file); empty when nothing
    // is.
    Q_INVOKABLE QString nameError(const QString &name) const;
    // The file `name` stands for in this folder: trimmed, and given `.suffix` unless it
    // already ends with it. Empty for an empty name or a folder that cannot be read.
    Q_INVOKABLE QUrl fileFor(const QString &name, const QString &suffix) const;
    // Whether that file already exists (saving would replace it).
    Q_INVOKABLE bool exists(const QUrl &file) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void languageCodeChanged();
    void suffixesChanged();
    void folderChanged();

private:
    struct Row {
        QString name;
        bool isFolder;
    };

    void list();

    QString languageCode_ = QStringLiteral("en");
    QStringList suffixes_;
    QUrl folder_;
    QString path_; // the folder's absolute, clean path; empty when not a local folder
    QList<Row> rows_;
    bool unreadable_ = true;
    QCollator collator_;
};

} // namespace kestova
