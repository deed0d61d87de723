#pragma once

#include <Orbic/Actions/CallServicesEnabler.h>
#include <Orbic/Actions/CommsSessionWatcherEnabler.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/WebcollabEnabler.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}

namespace Actions {

// Makes the action providers of one session and holds the enablers the providers share.
class ActionsProviderFactory : public QObject
{
    Q_OBJECT

public:
    ActionsProviderFactory(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~ActionsProviderFactory() override;

    Orbic::Sessions::SessionManagerBase* getSessionManager() const;

    // A new provider owned (and deleted) by `owner`; an owner that replaces its provider deletes the old one.
    virtual Orbic::Actions::Provider* createActionsProvider(QObject* owner, bool flag);

    Orbic::Actions::CommsSessionWatcherEnabler* getCommsSessionWatcherEnabler() const;
    Orbic::Actions::CallServicesEnabler* getCallServicesEnabler() const;
    Orbic::Actions::EmailEnabler* getDefaultEmailAppEnabler() const;
    // The desktop-share service's enabler (made at the first request; servicestatus.cpp).
    Orbic::Actions::WebcollabEnabler* getWebcollabEnabler() const;

private:
    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    Orbic::Actions::CommsSessionWatcherEnabler* m_commsSessionWatcherEnabler = nullptr;
    Orbic::Actions::CallServicesEnabler* m_callServicesEnabler = nullptr;
    Orbic::Actions::EmailEnabler* m_emailEnabler = nullptr;
    mutable QPointer<Orbic::Actions::WebcollabEnabler> m_webcollabEnabler;
};

} // namespace Actions
} // namespace Orbic
