#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class ApiProviderDriver;
}

namespace ApiProvider {

// One connector: another program that uses the client through its API, with its details and whether the user lets
// it connect. A change of the state the user asks for is answered later through changed().
class ConnectorData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY detailsChanged)
    Q_PROPERTY(QString vendor READ vendor NOTIFY detailsChanged)
    Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
    Q_PROPERTY(QString version READ version NOTIFY detailsChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY detailsChanged)
    Q_PROPERTY(Orbic::ApiProvider::ConnectorData::State state READ state NOTIFY detailsChanged)

public:
    enum State { Pending = 0, Accepted = 1, Rejected = 2 };
    Q_ENUM(State)

    explicit ConnectorData(QObject* parent = nullptr);
    ~ConnectorData() override;

    QString name() const { return m_name; }
    QString vendor() const { return m_vendor; }
    QString description() const { return m_description; }
    QString version() const { return m_version; }
    bool connected() const { return m_connected; }
    State state() const { return m_state; }

public slots:
    // Asks for the connector to be allowed (Accepted) or not (Rejected); changed() reports the new state.
    void setState(Orbic::ApiProvider::ConnectorData::State state);

signals:
    void changed(const Orbic::ApiProvider::ConnectorData& connector);
    // The same news for property bindings.
    void detailsChanged();

private:
    friend class Orbic::Testing::ApiProviderDriver;
    friend class Controller;
    // Takes new details (from the data or the driver); changed() only when something differs.
    void update(const QString& name, const QString& vendor, const QString& description, const QString& version,
                bool connected, State state);

    QString m_name;
    QString m_vendor;
    QString m_description;
    QString m_version;
    bool m_connected = false;
    State m_state = Pending;
};

} // namespace ApiProvider
} // namespace Orbic
