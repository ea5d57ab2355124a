// The people list's rows and their roles; texts are made when a view reads them, so a
// long list costs only its sort until it is scrolled through.
#include "models/people_model.h"

#include "l10n/l10n.h"

#include <algorithm>

namespace kestova {

// Keeps a sorted vector of rows and tells the attached views how it changes. The vector changes
// through setRows(), which takes a whole new list, and replaceRow(), which moves, adds or drops
// one person. Both announce a change of order or length between Qt's begin and end calls. data()
// builds each text from the row when asked, so handing setRows() the same people again is enough
// to make views re-read everything.
PeopleModel::PeopleModel(const LocalizationContext &localization, QObject *parent)
    : QAbstractListModel(parent)
    , localization_(localization)
{
}

int PeopleModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant PeopleModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row number lies within rows_, which the unchecked subscript below relies
    // on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BirthdayRow &row = rows_[std::size_t(index.row())];
    // What parts two texts read as one, in the language's own comma.
    const auto comma = [this] {
        return localization_.languageCode() == u"ar" ? QStringLiteral("، ") : QStringLiteral(", ");
    };
    switch (role) {
    case IdRole:
        return row.person.id;
    case Qt::DisplayRole:
    case NameRole:
        return row.person.name;
    case InitialsRole:
        return initials(row.person.name);
    case NextBirthdayTextRole:
        return nextBirthdayText(row.figures, localization_);
    case BirthDateTextRole:
        return birthDateText(row.person.birth, localization_.languageCode());
    case BirthDateRole:
        return row.person.birth;
    case DaysUntilRole:
        return row.figures.daysUntil;
    case AccessibleNameRole:
        // The name, then the next birthday, parted by the language's own comma.
        return row.person.name + comma() + nextBirthdayText(row.figures, localization_);
    case HijriBirthdayTextRole:
        // This tests for presence, not for a non-zero count, so 0 days still gives a text.
        return row.hijriDaysUntil
            ? hijriBirthdayText(*row.hijriDaysUntil, localization_.languageCode())
            : QString();
    case AccessibleDescriptionRole: {
        const QString date = birthDateText(row.person.birth, localization_.languageCode());
        return row.hijriDaysUntil
            ? date + comma() + hijriBirthdayText(*row.hijriDaysUntil, localization_.languageCode())
            : date;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PeopleModel::roleNames() const
{
    return {{IdRole, "id"},
            {NameRole, "name"},
            {InitialsRole, "initials"},
            {NextBirthdayTextRole, "nextBirthdayText"},
            {BirthDateTextRole, "birthDateText"},
            {BirthDateRole, "birthDate"},
            {DaysUntilRole, "daysUntil"},
            {AccessibleNameRole, "accessibleName"},
            {HijriBirthdayTextRole, "hijriBirthdayText"},
            {AccessibleDescriptionRole, "accessibleDescription"}};
}

int PeopleModel::indexOf(const QString &id) const
{
    // The rows are ordered by birthday, not by id, so this has to be a linear search.
    const auto found = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [&id](const BirthdayRow &row) { return row.person.id == id; });
    return found == rows_.cend() ? -1 : int(found - rows_.cbegin());
}

void PeopleModel::setRows(std::vector<BirthdayRow> rows)
{
    // Only ids are compared, so an edited name or date still counts as the same order; lists of
    // different lengths compare unequal.
    const bool sameOrder = std::equal(
        rows.cbegin(), rows.cend(), rows_.cbegin(), rows_.cend(),
        [](const BirthdayRow &a, const BirthdayRow &b) { return a.person.id == b.person.id; });
    if (sameOrder) {
        rows_ = std::move(rows);
        // With no rows, index(count() - 1) would be index(-1), which is invalid.
        if (!rows_.empty())
            emit dataChanged(index(0), index(count() - 1));
        return;
    }
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void PeopleModel::replaceRow(const QString &id, const BirthdayRow *after, const QCollator &collator)
{
    const int old = indexOf(id);
    if (old >= 0) {
        beginRemoveRows({}, old, old);
        rows_.erase(rows_.begin() + old);
        endRemoveRows();
    }
    if (after != nullptr) {
        // The binary search needs rows_ already sorted by this same rule and collator, and runs
        // after the old row is gone. With rows A, B, C and B now sorting last, B leaves row 1 and
        // the search over A, C gives 2.
        const auto at
            = std::partition_point(rows_.begin(), rows_.end(), [&](const BirthdayRow &row) {
                  return sortsBefore(row, *after, collator);
              });
        // Taken before the insert, which may invalidate `at`.
        const int place = int(at - rows_.begin());
        beginInsertRows({}, place, place);
        rows_.insert(at, *after);
        endInsertRows();
    }
    // A removal and an insertion cancel out, and an unknown id with a null `after` does neither;
    // the count changes only when exactly one happened.
    if ((old >= 0) != (after != nullptr))
        emit countChanged();
}

} // namespace kestova

#include "moc_people_model.cpp"
