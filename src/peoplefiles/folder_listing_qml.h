// The file chooser's folder listing, seen from QML.
#pragma once

#include "peoplefiles/folder_listing.h"

#include <QtQml/qqml.h>

namespace kestova {

struct FolderListingForeign {
    Q_GADGET
    QML_FOREIGN(kestova::FolderListing)
    QML_NAMED_ELEMENT(FolderListing)
};

} // namespace kestova
