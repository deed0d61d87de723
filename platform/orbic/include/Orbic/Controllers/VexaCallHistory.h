#pragma once

#include <Orbic/Vexa/VexaComponent.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QVariantMap>

namespace Orbic {
namespace Testing {
class ServiceStatusDriver;
}

namespace Controllers {

// One call-log entry of the server, by field name ("direction", "address", "time", ...).
using TimeLineInfoList = QList<QVariantMap>;

// The call logs kept on the server (the history of calls placed from other devices). The session fetches them
// after sign-in and again now and then; every fetch answers with one of the two signals.
class VexaCallHistory : public QObject
{
    Q_OBJECT

public:
    explicit VexaCallHistory(QObject* parent = nullptr);
    ~VexaCallHistory() override;

    // Whether the last fetch failed.
    bool hasFailed() const { return m_failed; }

signals:
    void vexaCallLogsReceived(const Orbic::Controllers::TimeLineInfoList& logs);
    void vexaCallLogsRetrievalFailed(Orbic::Vexa::VexaComponent::Error error, const Orbic::Vexa::VexaErrorInfo& info);

private:
    friend class Orbic::Testing::ServiceStatusDriver;

    bool m_failed = false;
};

} // namespace Controllers
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Controllers::TimeLineInfoList)
