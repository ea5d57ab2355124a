// Birthdays from contacts files (vCard 2.1, 3.0 and 4.0), read by a small reader of our
// own: only the formatted name (FN, else N) and the birthday (BDAY) of each card matter,
// in the forms GNOME Contacts, Thunderbird and KAddressBook write them.
#pragma once

#include "peoplefiles/people_import.h"

#include <QByteArrayView>
#include <QDate>

namespace kestova {

// Contacts without a birthday, or with a birthday without its year, are counted as
// skipped. A card left open, a card inside a card, a property outside any card, a line
// without a colon or a birthday that is no date fails the file, naming the line.
ImportResult importVCards(QByteArrayView data, QDate today);

} // namespace kestova
