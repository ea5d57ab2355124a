// The Arabic string table.
#pragma once

#include "app_localizations.h"

namespace kestova {

class AppLocalizationsAr final : public AppLocalizations {
    Q_OBJECT

public:
    explicit AppLocalizationsAr(QObject *parent = nullptr);
};

} // namespace kestova
