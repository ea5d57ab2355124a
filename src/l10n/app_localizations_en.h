// The English string table.
#pragma once

#include "app_localizations.h"

namespace kestova {

class AppLocalizationsEn final : public AppLocalizations {
    Q_OBJECT

public:
    explicit AppLocalizationsEn(QObject *parent = nullptr);
};

} // namespace kestova
