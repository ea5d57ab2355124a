// People: the saved people of the People page, one object for the whole window. It
// opens the store box `people` when asked (start-up asks after the first frame, so the
// window never waits for it), keeps the PeopleBook and the sorted, searchable list, and
// turns the page's requests (add, change, remove and undo) into the book's writes. The
// list follows the clock's day and the language. Nothing here throws into QML: a
// refused name or date comes back as the text the dialog shows, a box that did not open
// as loadError.
#pragma once

#include "models/people_book.h"
#include "models/people_model.h"
#include "time/clock.h"

#include <QCollator>
#include <QDate>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kestova {

class LocalizationContext;

namespace storage {
class Store;
} // namespace storage

class People : public QObject {
    Q_OBJECT
    // The list the page shows; the same object for the whole run.
    Q_PROPERTY(kestova::PeopleModel *model READ model CONSTANT)
    // The search: rows whose name contains it, ignoring case and accents. "" shows all.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // Everyone saved, whatever the search shows.
    Q_PROPERTY(int count READ count NOTIFY peopleChanged)
    // Loading: the box is still being read; Ready; Failed: loadError says so.
    Q_PROPERTY(kestova::People::Status status READ status NOTIFY statusChanged)
    // "" unless the people could not be loaded; then the page's message for it.
    Q_PROPERTY(QString loadError READ loadError NOTIFY statusChanged)
    // "Removed Sara" while the last removal can be undone, else "".
    Q_PROPERTY(QString removedText READ removedText NOTIFY removedChanged)
    Q_PROPERTY(bool canUndoRemove READ canUndoRemove NOTIFY removedChanged)
    // "" unless the last change did not reach the file; it was then taken back.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    // The birth dates a person may have: the date dialog's limits.
    Q_PROPERTY(QDate earliestBirthDate READ earliestBirthDate CONSTANT)
    Q_PROPERTY(QDate latestBirthDate READ latestBirthDate NOTIFY dayChanged)

public:
    enum class Status { Closed, Loading, Ready, Failed };
    Q_ENUM(Status)

    // The people of `store`, their texts in the language of `localization` and their
    // days read from `clock`; the store and the context must outlive it.
    People(storage::Store &store, LocalizationContext &localization, Clock clock,
           QObject *parent = nullptr);
    ~People() override;

    LocalizationContext &localization() const { return localization_; }
    const Clock &clock() const { return clock_; }

    // Opens the box `people` of the store in the background and reads it; a later call
    // does nothing. Status goes Loading, then Ready or Failed.
    Q_INVOKABLE void open();

    PeopleModel *model() { return &model_; }
    QString filter() const { return filter_; }
    void setFilter(const QString &filter);
    int count() const;
    Status status() const { return status_; }
    QString loadError() const;
    QString removedText() const;
    bool canUndoRemove() const { return removed_.has_value(); }
    QString saveError() const;
    QDate earliestBirthDate() const { return PeopleBook::earliestBirth(); }
    QDate latestBirthDate() const;

    // The dialog's inline errors: "" when the name or date may be saved, else the text
    // to show ("Enter a name", "Choose a date from 1 January 1900 on", ...).
    Q_INVOKABLE QString nameError(const QString &name) const;
    Q_INVOKABLE QString birthDateError(QDate birth) const;

    // Saves a new person; their id, or "" when the name or date is refused (nameError
    // and birthDateError say why) or the people are not loaded.
    Q_INVOKABLE QString add(const QString &name, QDate birth);
    // Changes a saved person; false when refused as add() is, or no one has that id.
    Q_INVOKABLE bool update(const QString &id, const QString &name, QDate birth);
    // Removes a person; undoRemove() brings back the last one removed.
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void undoRemove();
    // Forgets the removed person (the snackbar closed): nothing to undo any more.
    Q_INVOKABLE void dismissRemoved();

    // The people whose rows tell the days to their Hijri birthday (the reminders' choice).
    void setHijriPeople(const QSet<QString> &ids);

    // Everyone saved, in no order; empty until the box is open.
    QList<SavedPerson> savedPeople() const;

    // A person to save under a new id, as an import finds them.
    struct NewPerson {
        QString name;
        QDate birth;
    };
    // Saves each of `people` as a new person with a new id, passing over those add()
    // would refuse (the day may have turned since they were read), and updates the list
    // once for all of them. How many were saved; none while the people are not loaded.
    qsizetype addAll(const QList<NewPerson> &people);

    // {id, name, birthDate} of a saved person, or an empty map.
    Q_INVOKABLE QVariantMap personById(const QString &id) const;

    // Reads the clock again: the day may have changed. The service calls it itself at
    // each midnight; tests that move a pinned clock call it.
    Q_INVOKABLE void refresh();

signals:
    void filterChanged();
    void peopleChanged();
    void statusChanged();
    void removedChanged();
    void saveErrorChanged();
    void dayChanged();

private:
    void loaded();
    void rebuild();
    BirthdayRow rowFor(const SavedPerson &person) const;
    BirthdayRow rowFor(const SavedPerson &person, const LocalDateTime &now) const;
    bool shown(const SavedPerson &person) const;
    void changeRow(const QString &id, const SavedPerson *after);
    void write(QFuture<void> written);
    void scheduleMidnight();
    QDate today() const;

    storage::Store &store_;
    LocalizationContext &localization_;
    Clock clock_;
    Status status_ = Status::Closed;
    QString failure_; // why the box did not open, for standard error
    std::unique_ptr<PeopleBook> book_;
    PeopleModel model_;
    QString filter_;
    QString filterForm_;
    QSet<QString> hijriPeople_;
    std::optional<SavedPerson> removed_;
    bool saveFailed_ = false;
    QDate day_; // the day the rows were computed for
    QCollator collator_;
    QTimer midnight_;
};

} // namespace kestova
