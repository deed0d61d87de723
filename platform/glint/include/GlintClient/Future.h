#pragma once

// The result of an asynchronous capture. The library completes a future on a thread of its own: the result is
// written under the future's mutex, the state switches from pending to succeeded or failed, and then `success()`
// or `failure()` is emitted from that thread, which reaches receivers on other threads through queued connections.
// A completed future never changes again.

#include <QAtomicInt>
#include <QImage>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSharedPointer>



namespace GlintClient {

class FutureBase : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        Pending = 0,
        Succeeded = 1,
        Failed = 2
    };
    Q_ENUM(State)

    ~FutureBase() override;

    // 0 pending, 1 succeeded, 2 failed. Safe from any thread.
    int getState() const { return m_state.loadAcquire(); }
    // Guards the result. A reader that must see the state and act on it without a completion slipping in between
    // holds it: the library sets the state under it and emits only after releasing it.
    QMutex* mutex() const { return &m_mutex; }

signals:
    void success();
    void failure();

protected:
    explicit FutureBase(QObject* parent = nullptr);
    // Marks the future finished (the caller holds no lock) and emits the matching signal. False when it was
    // already finished: a future completes once.
    bool finish(bool succeeded);

    mutable QMutex m_mutex;
    QAtomicInt m_state{Pending};
};

template <typename T>
class Future : public FutureBase
{
public:
    explicit Future(QObject* parent = nullptr)
        : FutureBase(parent)
    {
    }

    // A copy of the result (a default value until the future succeeds), made under the future's mutex.
    T result() const
    {
        QMutexLocker lock(&m_mutex);
        return m_result;
    }

    // Producer side. Stores the result and reports success; ignored once the future is finished.
    bool reportResult(const T& value)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (getState() != Pending)
                return false;
            m_result = value;
        }
        return finish(true);
    }
    // Producer side. Reports failure; ignored once the future is finished.
    bool reportFailure() { return finish(false); }

private:
    T m_result{};
};

using ImageFuture = Future<QImage>;
using ImageFuturePtr = QSharedPointer<Future<QImage>>;

// A new pending image future that is deleted on its own thread when the last holder lets go, whichever thread
// that holder is on.
ImageFuturePtr createImageFuture();

} // namespace GlintClient

Q_DECLARE_METATYPE(QSharedPointer<GlintClient::Future<QImage>>)
