#include <GlintClient/Future.h>

#include <QImage>
#include <QThread>

namespace GlintClient {

FutureBase::FutureBase(QObject* parent)
    : QObject(parent)
{
}

FutureBase::~FutureBase() = default;

bool FutureBase::finish(bool succeeded)
{
    {
        // The state changes under the mutex, so a reader holding it sees either pending (and the signal comes
        // after it lets go) or the final state; the signal itself is emitted without the lock.
        QMutexLocker lock(&m_mutex);
        if (!m_state.testAndSetOrdered(Pending, succeeded ? Succeeded : Failed))
            return false;
    }
    if (succeeded)
        emit success();
    else
        emit failure();
    return true;
}

ImageFuturePtr createImageFuture()
{
    static const int registered = qRegisterMetaType<QSharedPointer<GlintClient::Future<QImage>>>();
    Q_UNUSED(registered)
    return ImageFuturePtr(new Future<QImage>, [](Future<QImage>* future) {
        // The capture thread may hold the last reference: the object is then deleted on its own thread.
        if (future->thread() == QThread::currentThread())
            delete future;
        else
            future->deleteLater();
    });
}

} // namespace GlintClient
