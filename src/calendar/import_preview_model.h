// The people a calendar or contacts file holds, as the import page lists them before
// anything is saved: each with a check box, those already saved (same name, same
// birth date) unchecked and marked, and the file's fault or what it passed over as
// texts in the current language. The Import button takes checkedEntries().
#pragma once

#include "calendar/people_import.h"
#include "models/saved_person.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestova {

class ImportPreviewModel : public QAbstractListModel {
    Q_OBJECT
    // Input: the language of the texts, "ar" or "en".
    Q_PROPERTY(
        QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)

    Q_PROPERTY(int count READ count NOTIFY resultChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedCountChanged)
    // True when the file could not be imported; errorText says why and where.
    Q_PROPERTY(bool failed READ failed NOTIFY resultChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY textsChanged)
    // One line per kind of entry the file held but that was not a person to import.
    Q_PROPERTY(QStringList skippedTexts READ skippedTexts NOTIFY textsChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        BirthRole, // QDate
        BirthTextRole, // the birth date in the current language
        CheckedRole, // writable
        AlreadySavedRole,
        AccessibleNameRole, // the name and the birth date, for screen readers
    };
    Q_ENUM(Role)

    explicit ImportPreviewModel(QObject *parent = nullptr);

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);

    // The people already saved, against which found entries are marked; marks again
    // what is listed.
    void setExistingPeople(const QList<SavedPerson> &people);

    // Lists what `result` found, every entry checked unless it is already saved.
    void setResult(const ImportResult &result);
    // Reads a local file and lists what it holds (today from the application clock);
    // a file that cannot be opened fails like a malformed one.
    Q_INVOKABLE void loadFile(const QUrl &file);
    // Checks or unchecks every entry.
    Q_INVOKABLE void setAllChecked(bool checked);

    int count() const { return static_cast<int>(rows_.size()); }
    int checkedCount() const;
    bool failed() const { return error_.has_value(); }
    QString errorText() const;
    QStringList skippedTexts() const;

    // The checked entries, in the file's order.
    QList<ImportedEntry> checkedEntries() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void languageCodeChanged();
    void resultChanged();
    void checkedCountChanged();
    void textsChanged();

private:
    struct Row {
        ImportedEntry entry;
        bool checked;
        bool alreadySaved;
    };

    bool isSaved(const ImportedEntry &entry) const;
    QString birthText(const ImportedEntry &entry) const;

    QString languageCode_ = QStringLiteral("en");
    QList<SavedPerson> existing_;
    QList<Row> rows_;
    SkippedCounts skipped_;
    std::optional<ImportError> error_;
};

} // namespace kestova
