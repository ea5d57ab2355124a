// The desktop's light or dark preference, live. "Follow the system" in the theme mode
// means following this.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QObject>
#include <QVariant>
#include <QtQml/qqml.h>

#include "qml/qml_provided.h"

#include <optional>

namespace kestova {

class SystemAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    using QObject::QObject;
    virtual bool dark() const = 0;

    static SystemAppearance *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<SystemAppearance>(engine, "SystemAppearance");
    }

signals:
    void darkChanged();
};

// The freedesktop portal's setting org.freedesktop.appearance / color-scheme (1: prefer
// dark, 2: prefer light, 0: no preference) and its SettingChanged signal. While no portal
// answers, or it has no preference, the platform palette decides: a dark window colour
// means a dark desktop.
//
// The read is sent when the object is made and answered in the background, so start-up
// makes it first and goes on loading; `waitForAnswer()` then costs nothing where the
// portal has answered meanwhile, and at most what is left of `answerLimitMs` where none
// answers. The read stays open after that: a portal that is still starting (the first
// program of a session starts it) answers later, and its answer is taken then.
class PortalSystemAppearance final : public SystemAppearance {
    Q_OBJECT

public:
    // How long after the read was sent the first frame waits for it.
    static constexpr int answerLimitMs = 250;

    explicit PortalSystemAppearance(QDBusConnection bus = QDBusConnection::sessionBus(),
                                    QObject *parent = nullptr);
    bool dark() const override;

    // Blocks (running the event loop) until the first read is answered or has failed,
    // or until `answerLimitMs` after it was sent.
    void waitForAnswer();

    // The portal's answer: 0, 1 or 2, or -1 while none came.
    int portalScheme() const { return portalScheme_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSettingChanged(const QDBusMessage &message);

private:
    void takeAnswer();
    void setPortalScheme(int scheme);
    void update();
    static bool paletteIsDark();

    QDBusConnection bus_;
    std::optional<QDBusPendingCall> firstRead_;
    QDeadlineTimer firstReadLimit_;
    int portalScheme_ = -1;
    bool dark_ = false;
};

// A fixed preference that tests switch.
class FixedSystemAppearance final : public SystemAppearance {
    Q_OBJECT

public:
    explicit FixedSystemAppearance(bool dark = false, QObject *parent = nullptr)
        : SystemAppearance(parent)
        , dark_(dark)
    {
    }
    bool dark() const override { return dark_; }
    void setDark(bool dark)
    {
        if (dark_ == dark)
            return;
        dark_ = dark;
        emit darkChanged();
    }

private:
    bool dark_;
};

} // namespace kestova
