#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Testing {
class ApiProviderDriver;
}

namespace ApiProvider {
class ConnectorData;
class ConnectorsModel;

// The interface through which other programs (connectors) use the client.
class Controller : public QObject
{
    Q_OBJECT

public:
    enum ModelKind {
        AllConnectors = 0,
        PendingConnectors = 1 // connectors waiting for the user's consent
    };

    explicit Controller(QObject* parent);
    ~Controller() override;

    void InitializeController();
    // Connects the controller to a signed-in session; false without a session.
    bool Initialize(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                    Orbic::Sessions::SessionManagerBase* session, Orbic::Configuration::Config* configuration);
    void Uninitialize();
    bool isInitialized() const { return m_initialized; }
    void languageChanged();
    void clearLogs();

    // The connectors of a kind (ModelKind); null for other kinds. Rows give the connector object in role 349.
    QAbstractItemModel* getModel(int kind);

public slots:
    void preferencesChanged();

signals:
    void showClientWindowCommand();
    void communicationAttempt( );
    void callVoicemail();
    void createWebCollabSession(const QStringList&);
    void setPresence(int, bool);
    void setFreeText(QString);
    void createCall(const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id);
    void createChat(const QList< Orbic::Contacts::ContactPtr >&);
    void createVuDevoSession(Orbic::Contacts::Const::ContactPtr, const QString&);
    void activateSession(Orbic::MediaEngine::Call);

private:
    friend class Orbic::Testing::ApiProviderDriver;
    // Lists a connector in the models (the pending model while it waits for the user's consent).
    void addConnector(ConnectorData* connector);
    void removeConnector(ConnectorData* connector);

    ConnectorsModel* m_allConnectors = nullptr;
    ConnectorsModel* m_pendingConnectors = nullptr;
    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    bool m_initialized = false;
};

} // namespace ApiProvider
} // namespace Orbic
