// The people a calendar or contacts file holds, as the import page lists them before
// anything is saved: each with a check box, those already saved (same name, same
// birth date) and those the file lists a second time unchecked and marked, and the
// file's fault or what it passed over as texts in the current language. The Import
// button takes checkedEntries(). A file is read and parsed on a worker thread, so that
// the window answers while a large or hostile file is looked at.
#pragma once

#include "models/saved_person.h"
#include "peoplefiles/people_import.h"
#include "time/clock.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <memory>
#include <utility>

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
    // True from loadFile() until its result is listed or cancel(); the list is empty
    // meanwhile.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // How much of the file has been read, from 0 to 1, while loading.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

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
    // Cancels a read under way and waits for the worker to let go of it.
    ~ImportPreviewModel() override;

    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString &code);

    // The people already saved, against which found entries are marked; marks again
    // what is listed.
    void setExistingPeople(const QList<SavedPerson> &people);

    // Where loadFile() reads today: the system clock until another is set.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Lists what `result` found, every entry checked unless it is already saved or an
    // entry above is the same person.
    void setResult(const ImportResult &result);
    // Starts reading a local file on the worker and lists what it holds once read (today
    // from the clock set); a file that cannot be opened, is no regular file or
    // is too large fails like a malformed one. A read still under way is cancelled.
    Q_INVOKABLE void loadFile(const QUrl &file);
    // Stops the read under way, if any: its result is never listed.
    Q_INVOKABLE void cancel();
    // Blocks until the reads handed to the worker have ended; what they give is still
    // delivered (or dropped) by the event loop. For tests.
    void waitForReads();
    // Checks or unchecks every entry.
    Q_INVOKABLE void setAllChecked(bool checked);

    int count() const { return static_cast<int>(rows_.size()); }
    int checkedCount() const;
    bool failed() const { return error_.has_value(); }
    QString errorText() const;
    QStringList skippedTexts() const;
    bool loading() const { return loading_; }
    double progress() const { return progress_; }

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
    void loadingChanged();
    void progressChanged();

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

    void setLoading(bool loading);
    void setProgress(double progress);
    // Sets the cancel flag of the read under way and forgets it.
    void dropRead();

    QString birthText(const ImportedEntry &entry) const;
    QString duplicateText(const Row &row) const;

    QString languageCode_ = QStringLiteral("en");
    Clock clock_;
    // The saved people's keys: each row is looked up once, whatever their number.
    QSet<PersonKey> saved_;
    QList<Row> rows_;
    SkippedCounts skipped_;
    std::optional<ImportError> error_;

    // One worker, as the store has one I/O thread: reads run one after another, and a
    // cancelled one ends at its next chunk.
    QThreadPool worker_;
    // Counts loadFile() and cancel() calls: what a read hands back under an older
    // number is dropped.
    quint64 generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool loading_ = false;
    double progress_ = 0;
};

} // namespace kestova
