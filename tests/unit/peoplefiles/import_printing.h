// How a found entry reads in a failed expectation.
#pragma once

#include "peoplefiles/people_import.h"

#include <ostream>

namespace kestova {

inline void PrintTo(const ImportedEntry &entry, std::ostream *out)
{
    *out << entry.name.toStdString() << " " << entry.birth.toString(Qt::ISODate).toStdString();
}

} // namespace kestova
