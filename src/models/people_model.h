// The people list as the People page shows it: one row per saved person who matches the
// search, sorted by next birthday (today's first), then name, then id. Every text of a
// row is computed here, in the current language; the page only lays the roles out.
#pragma once

// moc cannot read the standard library headers of the model; it needs none of them.
#ifndef Q_MOC_RUN
#include "models/birthday_row.h"
#endif

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <vector>

namespace kestova {

class LocalizationContext;

class PeopleModel : public QAbstractListModel {
    Q_OBJECT
    // Rows shown: the people who match the search.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        InitialsRole,
        NextBirthdayTextRole,
        BirthDateTextRole,
        BirthDateRole,
        DaysUntilRole,
        AccessibleNameRole,
        // "Hijri birthday in 12 days" for someone reminded of it, else "".
        HijriBirthdayTextRole,
        // The birth date, and that line where there is one.
        AccessibleDescriptionRole,
    };
    Q_ENUM(Role)

    // Its texts speak the language of `localization`, which must outlive it.
    explicit PeopleModel(const LocalizationContext &localization, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(rows_.size()); }

    // The row of the person with that id, or -1 when they are not shown.
    Q_INVOKABLE int indexOf(const QString &id) const;

    // The rows in order, for People and the tests.
    const std::vector<BirthdayRow> &rows() const { return rows_; }

    // Replaces every row: `rows` sorted, and each in the language of the context at the
    // time of the next read. A list of the same people in the same order only tells the
    // views that every text changed.
    void setRows(std::vector<BirthdayRow> rows);
    // One person changed, was added (`before` null) or went away (`after` null); the
    // others keep their rows, so the view keeps its place and its delegates.
    void replaceRow(const QString &id, const BirthdayRow *after, const QCollator &collator);

signals:
    void countChanged();

private:
    const LocalizationContext &localization_;
    std::vector<BirthdayRow> rows_;
};

} // namespace kestova
