// The people a calendar or contacts file holds, as the import page lists them before
// anything is saved: each with a check box, those already saved (same name, same
// birth date) and those the file lists a second time unchecked and marked, and the
// file's fault or what it passed over as texts in the current language. The Import
// button takes checkedEntries().
#pragma once

#include "calendar/people_import.h"
#include "models/saved_person.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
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
        // Marked as a duplicate: already saved, or the same person as a row above.
        AlreadySavedRole,
        AccessibleNameRole, // the name and the birth date, for screen readers
        // The duplicate's marker in the current language ("Already saved", "Already
        // listed"), empty for a row that is none.
        DuplicateTextRole,
    };
    Q_ENUM(Role)

    explicit ImportPreviewModel(QObject *parent = nullptr);

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);

    // The people already saved, against which found entries are marked; marks again
    // what is listed.
    void setExistingPeople(const QList<SavedPerson> &people);

    // Lists what `result` found, every entry checked unless it is already saved or an
    // entry above is the same person.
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
    // Who an entry is for the duplicate check: the name as two programs may write it
    // differently (letter case, runs of spaces) made the same, and the birth date.
    struct PersonKey {
        QString name;
        QDate birth;

        friend bool operator==(const PersonKey &, const PersonKey &) = default;
        friend size_t qHash(const PersonKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.name, key.birth);
        }
    };
    static PersonKey keyOf(const QString &name, QDate birth);

    struct Row {
        ImportedEntry entry;
        PersonKey key;
        bool checked;
        bool alreadySaved;
        bool listedAbove; // an earlier row is the same person
    };

    QString birthText(const ImportedEntry &entry) const;
    QString duplicateText(const Row &row) const;

    QString languageCode_ = QStringLiteral("en");
    // The saved people's keys: each row is looked up once, whatever their number.
    QSet<PersonKey> saved_;
    QList<Row> rows_;
    SkippedCounts skipped_;
    std::optional<ImportError> error_;
};

} // namespace kestova
