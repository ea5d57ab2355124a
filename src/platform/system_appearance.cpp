// The desktop's light or dark preference through the freedesktop settings portal.
#include "system_appearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace kestova {
namespace {

// Merges two sources into one dark flag: the portal's colour scheme, read once over D-Bus and then
// followed by signal, and the application palette, which decides while the portal states no
// preference. The constructor subscribes, sends the read and seeds the flag from the palette. The
// answer and later signals both pass through schemeFrom and setPortalScheme to update(), which
// emits darkChanged only when the result differs.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal answers Read with a variant that holds the value in another variant
// (older versions) or the value itself (ReadOne); unwrap either.
int schemeFrom(QVariant value)
{
    // Depth does not matter: 1 inside two wrappers and 1 inside one both end as 1.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // A value that does not convert, or one above 2, counts as no preference: 3 gives 0.
    return ok && scheme <= 2 ? int(scheme) : 0;
}

} // namespace

PortalSystemAppearance::PortalSystemAppearance(QDBusConnection bus, QObject *parent)
    : SystemAppearance(parent)
    , bus_(std::move(bus))
{
    if (qGuiApp != nullptr)
        qGuiApp->installEventFilter(this);
    if (bus_.isConnected()) {
        // Subscribed before the read is sent, so a change made between the two is not missed.
        bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                     this, SLOT(onSettingChanged(QDBusMessage)));
        QDBusMessage read = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        read << appearanceNamespace << colorSchemeKey;
        firstReadLimit_ = QDeadlineTimer(answerLimitMs);
        firstRead_ = bus_.asyncCall(read);
        auto *watcher = new QDBusPendingCallWatcher(*firstRead_, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            takeAnswer();
        });
    }
    // Set without a signal, as nothing can be connected yet.
    dark_ = paletteIsDark();
}

void PortalSystemAppearance::waitForAnswer()
{
    // Also covers a bus that was not connected, where no read was ever sent.
    if (!firstRead_ || firstRead_->isFinished() || firstReadLimit_.hasExpired()) {
        takeAnswer();
        return;
    }
    QEventLoop loop;
    QDBusPendingCallWatcher watcher(*firstRead_);
    connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // On a timeout firstRead_ stays set, so the constructor's watcher can still take a late
    // answer.
    QTimer::singleShot(firstReadLimit_.remainingTime(), &loop, &QEventLoop::quit);
    loop.exec();
    takeAnswer();
}

void PortalSystemAppearance::takeAnswer()
{
    // Both the watcher and waitForAnswer() may call this for one reply; the second call finds
    // firstRead_ empty and does nothing.
    if (!firstRead_ || !firstRead_->isFinished())
        return;
    const QDBusMessage reply = firstRead_->reply();
    firstRead_.reset();
    // A SettingChanged that came first is newer than this answer.
    if (portalScheme_ == -1 && reply.type() == QDBusMessage::ReplyMessage
        && !reply.arguments().isEmpty())
        setPortalScheme(schemeFrom(reply.arguments().constFirst()));
}

bool PortalSystemAppearance::dark() const
{
    return dark_;
}

void PortalSystemAppearance::onSettingChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == appearanceNamespace
        && arguments[1].toString() == colorSchemeKey)
        setPortalScheme(schemeFrom(arguments[2]));
}

void PortalSystemAppearance::setPortalScheme(int scheme)
{
    portalScheme_ = scheme;
    update();
}

bool PortalSystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees other objects' events too, hence the check of the
    // receiver.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return SystemAppearance::eventFilter(watched, event);
}

void PortalSystemAppearance::update()
{
    // Scheme 1 is dark and 2 is light whatever the palette says; 0 and -1 leave it to the palette.
    const bool dark = portalScheme_ == 1 || (portalScheme_ != 2 && paletteIsDark());
    if (dark == dark_)
        return;
    dark_ = dark;
    emit darkChanged();
}

bool PortalSystemAppearance::paletteIsDark()
{
    if (qGuiApp == nullptr)
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Window lightness 30 under text lightness 240 is dark; equal values count as light.
    return palette.color(QPalette::Window).lightness()
        < palette.color(QPalette::WindowText).lightness();
}

} // namespace kestova
