// The network access view tests give an engine: a view has no reason to ask the network
// for anything (a styled text fetches the images its markup names), so every request is
// recorded and none is sent.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestova::testing {

// The engine's network access, recording the address of every request and sending
// none of them out: each is turned into one that fails at once.
class RecordingNetworkAccess : public QQmlNetworkAccessManagerFactory {
public:
    // Called on whichever thread loads for the engine (the image reader's, for one).
    QNetworkAccessManager *create(QObject *parent) override { return new Manager(*this, parent); }

    QStringList requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }
    void clear()
    {
        QMutexLocker lock(&mutex_);
        requests_.clear();
    }

private:
    class Manager : public QNetworkAccessManager {
    public:
        Manager(RecordingNetworkAccess &owner, QObject *parent)
            : QNetworkAccessManager(parent)
            , owner_(owner)
        {
        }

    protected:
        QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                     QIODevice *outgoingData) override
        {
            {
                QMutexLocker lock(&owner_.mutex_);
                owner_.requests_.append(request.url().toString());
            }
            // A scheme no manager serves: the reply fails without touching the network.
            return QNetworkAccessManager::createRequest(
                op, QNetworkRequest(QUrl(QStringLiteral("kestova-test-blocked:"))), outgoingData);
        }

    private:
        RecordingNetworkAccess &owner_;
    };

    mutable QMutex mutex_;
    QStringList requests_;
};

} // namespace kestova::testing
