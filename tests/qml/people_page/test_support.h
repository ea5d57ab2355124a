// The QML module KestovaTest of the People page's tests: the views' clock pinned to a
// day, the book emptied between tests, files to import in a temporary folder, and what
// the views showed of a name written like markup and asked of the network.
#pragma once

#include "models/people.h"
#include "qml/qml_provided.h"
#include "support/plain_text_check.h"
#include "support/recording_network_access.h"
#include "time/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace kestova::testing {

// What the QML tests drive besides the page: the views' clock and the book.
class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // `clock` is what the saved people read; pinDay() sets it.
    TestSupport(People &people, Clock &clock, RecordingNetworkAccess &network)
        : people_(people)
        , network_(network)
        , clock_(clock)
    {
    }

    static TestSupport *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<TestSupport>(engine, "TestSupport");
    }

    // What the engine's views read: the clock the saved people read, as it is at each
    // reading.
    Clock viewClock() const
    {
        return Clock([this] { return clock_.now(); });
    }

    // From now on every reading of the views' and the people's clock is this local noon.
    Q_INVOKABLE void pinDay(int year, int month, int day)
    {
        clock_ = Clock::fixed(LocalDateTime::fromFields(year, month, day, 12, 0, 0));
        people_.refresh();
    }

    // Everyone removed for good, and no search: each test starts from an empty book.
    Q_INVOKABLE void clearPeople()
    {
        people_.setFilter(QString());
        QStringList ids;
        for (const BirthdayRow &row : people_.model()->rows())
            ids.append(row.person.id);
        for (const QString &id : ids)
            people_.remove(id);
        people_.dismissRemoved();
    }

    // Writes `content` (UTF-8) to `path` under a temporary folder, making the folders on
    // the way; the file's URL, or an empty one when it cannot.
    Q_INVOKABLE QUrl writeFile(const QString &path, const QString &content)
    {
        const QString full = files_.filePath(path);
        QFile file(full);
        const QByteArray bytes = content.toUtf8();
        if (!files_.isValid() || !QDir().mkpath(QFileInfo(full).path())
            || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return QUrl::fromLocalFile(full);
    }
    // The URL of `path` under the temporary folder of writeFile().
    Q_INVOKABLE QUrl fileUrl(const QString &path) const
    {
        return QUrl::fromLocalFile(files_.filePath(path));
    }

    // The text items of `item`'s window that show `marker`, and those of them that do not
    // show `name` as typed (plainTextCheck()).
    Q_INVOKABLE QVariantMap plainTextCheck(QQuickItem *item, const QString &name,
                                           const QString &marker) const
    {
        return testing::plainTextCheck(item, name, marker);
    }
    // The visible item named `objectName` anywhere in `item`'s window, popups included.
    Q_INVOKABLE QQuickItem *shownItem(QQuickItem *item, const QString &objectName) const
    {
        return item && item->window() ? shownIn(item->window()->contentItem(), objectName)
                                      : nullptr;
    }

    // The addresses the views asked the network for since the last clearNetworkRequests().
    Q_INVOKABLE QStringList networkRequests() const { return network_.requests(); }
    Q_INVOKABLE void clearNetworkRequests() { network_.clear(); }

private:
    static QQuickItem *shownIn(QQuickItem *item, const QString &objectName)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = shownIn(child, objectName))
                return found;
        }
        return nullptr;
    }

    People &people_;
    RecordingNetworkAccess &network_;
    QTemporaryDir files_;
    // The saved people read it; the views through viewClock().
    Clock &clock_;
};

} // namespace kestova::testing
