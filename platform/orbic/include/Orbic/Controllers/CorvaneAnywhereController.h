#pragma once

#include <Orbic/Vexa/VexaCallback.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace Orbic {
namespace Detail {
class ServiceFields;
}
namespace Testing {
class CallServicesDriver;
}

namespace Controllers {

class CorvaneAnywhereController;

// One Anywhere location: another phone of the user that acts as an extension of the business line. Its setters
// change the values kept here only; saveLocationDetails of the controller sends them (setActive sends at once).
// locationChanged reports new values from the server, also the return of the server's values after a refused
// save.
class CVALocation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ getActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber)
    Q_PROPERTY(QString description READ getDescription WRITE setDescription)

public:
    Q_INVOKABLE explicit CVALocation(QObject* parent = nullptr);
    ~CVALocation() override;

    bool getActive() const { return m_values.value(QStringLiteral("active")).toBool(); }
    QString getPhoneNumber() const { return m_values.value(QStringLiteral("phoneNumber")).toString(); }
    QString getDescription() const { return m_values.value(QStringLiteral("description")).toString(); }
    bool getUseDiversionInhibitor() const { return m_values.value(QStringLiteral("dontDivertCalls")).toBool(); }
    bool getAnswerConfirmationRequired() const { return m_values.value(QStringLiteral("answerConfirmation")).toBool(); }
    bool getCorvaneCallControl() const { return m_values.value(QStringLiteral("callControl")).toBool(); }

public slots:
    // Changes the value kept here only.
    void setOnlyActive(bool active);
    // Changes the value and, for a location of the controller, saves the location.
    void setActive(bool active);
    void setPhoneNumber(QString phoneNumber);
    void setDescription(QString description);
    void setUseDiversionInhibitor(bool dontDivert);
    void setAnswerConfirmationRequired(bool required);
    void setCorvaneCallControl(bool callControl);

signals:
    void activeChanged(bool active);
    void locationChanged(Orbic::Controllers::CVALocation* location);

private:
    friend class CorvaneAnywhereController;
    friend class Orbic::Testing::CallServicesDriver;
    void setLocal(const QString& field, const QVariant& value);
    // Takes the values to show (the server's, or a save on its way to it) and the server's own.
    void applyServer(const QVariantMap& shown, const QVariantMap& server);

    QPointer<CorvaneAnywhereController> m_controller;
    int m_id = 0;
    QVariantMap m_values;
    QVariantMap m_confirmed;
};

// The user's Anywhere locations in server order; role 268 of column 0 gives the location.
class CVALocationList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { LocationRole = 268 };

    explicit CVALocationList(QObject* parent = nullptr);
    ~CVALocationList() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<CVALocation*> list() const { return m_locations; }

private:
    friend class CorvaneAnywhereController;
    void append(CVALocation* location);
    void removeAt(int row);
    void changed(CVALocation* location);

    QList<CVALocation*> m_locations;
};

// The Anywhere service of the user. Every operation reports its end: newLocationAdded, locationDeleted,
// detailsReady, operationSucceeded or operationFailed; serviceStatusReady() follows fetchServiceStatus().
class CorvaneAnywhereController : public QObject
{
    Q_OBJECT

public:
    explicit CorvaneAnywhereController(QObject* parent = nullptr);
    ~CorvaneAnywhereController() override;

    // The locations (a CVALocationList).
    QAbstractItemModel* getLocations() const { return m_locations; }
    // Whether click-to-dial alerts every enabled location.
    bool getAlertAll() const;
    bool getDone() const;

public slots:
    void setAlertAll(bool alertAll);
    void fetchServiceStatus();
    void fetchLocationDetails(Orbic::Controllers::CVALocation* location);
    void addLocation(const QString& phoneNumber, bool active);
    void removeLocation(Orbic::Controllers::CVALocation* location);
    // Sends the values the location keeps.
    void saveLocationDetails(Orbic::Controllers::CVALocation* location, bool, bool);

signals:
    void alertAllChanged(bool alertAll);
    void doneChanged(bool done);
    void serviceStatusReady();
    void newLocationAdded(Orbic::Controllers::CVALocation* location);
    void locationDeleted(Orbic::Controllers::CVALocation* location);
    void detailsReady(Orbic::Controllers::CVALocation* location);
    void operationSucceeded(Orbic::Controllers::CVALocation* location);
    void operationFailed(Orbic::Controllers::CVALocation* location, Orbic::Vexa::VexaCallback::Error error,
                         const Orbic::Vexa::VexaErrorInfo& info);

private:
    friend class Orbic::Testing::CallServicesDriver;
    void readLocations(bool announce);
    CVALocation* locationById(int id) const;
    void failed(int id, const Orbic::Vexa::VexaCallback::Error& error, const Orbic::Vexa::VexaErrorInfo& info);

    Orbic::Detail::ServiceFields* m_fields;
    CVALocationList* m_locations;
    // Saves on their way to the server, by location id, in order: the location shows the last one.
    QHash<int, QList<QVariantMap>> m_pendingSaves;
    bool m_read = false;
};

} // namespace Controllers
} // namespace Orbic
