// The check in front of the browser opener, and the privacy-policy address of the build.
#include "platform/web_address.h"

#include "platform/diagnostics.h"

#include <string>

#ifndef KESTOVA_PRIVACY_POLICY_URL
#error "KESTOVA_PRIVACY_POLICY_URL comes from the build (see src/platform/CMakeLists.txt)"
#endif

namespace kestova {
namespace {

// An address as it goes into a one-line message: line breaks would split the line.
std::string quoted(const QString &address)
{
    // Changed in a copy, one space for each character replaced, so a line feed between "a" and "b"
    // shows as "a b".
    QString shown = address;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return '"' + shown.toStdString() + '"';
}

} // namespace

QUrl checkedWebAddress(const QString &address)
{
    // Strict mode rejects malformed input instead of repairing it, so what is checked is what was
    // given.
    const QUrl url(address, QUrl::StrictMode);
    // An address without a scheme, such as "example.org/page", parses as relative and stops here.
    if (!url.isValid() || url.isRelative())
        throw RefusedAddressError("not a web address: " + quoted(address));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        throw RefusedAddressError("only https and http addresses open in the browser, not "
                                  + quoted(address));
    // "https:page" passes the scheme check but names no host.
    if (url.host().isEmpty())
        throw RefusedAddressError("the web address has no host: " + quoted(address));
    return url;
}

bool launchWebAddress(const QString &address, UrlLauncher *launcher)
{
    // Checked before the null test, so a bad address is reported as refused even when no launcher
    // is registered.
    const QUrl url = checkedWebAddress(address);
    if (launcher == nullptr)
        throw std::runtime_error("the url_launcher plug-in is not registered");
    return launcher->open(url);
}

void openWebAddress(const QString &address, UrlLauncher *launcher)
{
    try {
        if (!launchWebAddress(address, launcher))
            qCWarning(lcPlatform, "Kestova: the system could not open %s.",
                      quoted(address).c_str());
    } catch (const std::exception &error) {
        // Takes the refusal and the missing launcher alike, since both exception types derive from
        // std::exception.
        qCWarning(lcPlatform, "Kestova: a web page was not opened: %s.", error.what());
    }
}

QString privacyPolicyAddress()
{
    // The macro has to expand to a string literal, because QStringLiteral builds its data at
    // compile time.
    return QStringLiteral(KESTOVA_PRIVACY_POLICY_URL);
}

} // namespace kestova
