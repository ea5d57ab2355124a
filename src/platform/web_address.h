// The web addresses the application hands to the system's browser. Only web pages go
// out: an address is parsed and its scheme checked before any opener is asked, so a
// "javascript:" or "file:" address can never reach the desktop's handlers.
#pragma once

#include "url_launcher.h"

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace kestova {

// An address the browser is not given: not a valid address with a host, or a scheme
// other than https or http.
class RefusedAddressError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// `address` parsed strictly; throws RefusedAddressError unless it is an https or http
// address with a host.
QUrl checkedWebAddress(const QString &address);

// Checks `address`, then asks `launcher` to open it and returns its answer, without
// waiting for the page. Throws RefusedAddressError before the launcher is asked, and
// std::runtime_error when no launcher is registered.
bool launchWebAddress(const QString &address, UrlLauncher *launcher);

// launchWebAddress for a press that nobody waits on: a refused address, a missing
// launcher or a launcher that reports failure is one warning of kestova.platform, and
// that is all.
void openWebAddress(const QString &address, UrlLauncher *launcher);

// The page with the application's privacy policy, fixed when the program is built.
QString privacyPolicyAddress();

} // namespace kestova
