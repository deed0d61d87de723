#pragma once

#include <Orbic/Vexa/VexaCallback.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Detail {
class ServiceFields;
}
namespace Testing {
class CallServicesDriver;
}

namespace Controllers {

class SimultaneousRingController;

// One further number that rings with the user's line. Its setters are requests through its controller: the
// values change when the server has taken them (then the controller reports serviceStatusReady()).
class SimultaneousRingDetail : public QObject
{
    Q_OBJECT

public:
    explicit SimultaneousRingDetail(QObject* parent = nullptr);
    ~SimultaneousRingDetail() override;

    // Whether answering a call on this number needs a confirmation.
    bool getActive() const { return m_active; }
    QString getPhoneNumber() const { return m_phoneNumber; }

public slots:
    void setActive(bool active);
    // An empty number removes the number from the service.
    void setPhoneNumber(QString phoneNumber);

signals:
    void activeChanged(bool active);
    void phoneNumberChanged(const QString& phoneNumber);

private:
    friend class SimultaneousRingController;
    friend class SimultaneousRingDetailList;
    friend class Orbic::Testing::CallServicesDriver;
    bool update(bool active, const QString& phoneNumber);

    QPointer<SimultaneousRingController> m_controller;
    bool m_active = false;
    QString m_phoneNumber;
};

// The numbers of the simultaneous-ring service, in server order; role 259 of column 0 gives the detail.
class SimultaneousRingDetailList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { DetailRole = 259 };

    explicit SimultaneousRingDetailList(QObject* parent = nullptr);
    ~SimultaneousRingDetailList() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<SimultaneousRingDetail*> list() const { return m_details; }

private:
    friend class SimultaneousRingController;
    void append(SimultaneousRingDetail* detail);
    void removeAt(int row);

    QList<SimultaneousRingDetail*> m_details;
};

// The simultaneous-ring service of the user: on or off, whether to ring while on a call, and up to ten numbers.
// Every successful request ends with serviceStatusReady(), every refused one with operationFailed; doneChanged
// reports whether requests are outstanding. The on/off and do-not-ring values show a request at once and return
// when the server refuses it; the numbers change only with the server's answer.
class SimultaneousRingController : public QObject
{
    Q_OBJECT

public:
    // The most numbers the service takes.
    static const int KMaximumNumbers = 10;

    explicit SimultaneousRingController(QObject* parent = nullptr);
    ~SimultaneousRingController() override;

    bool getActive() const;
    bool getDoNotRing() const;
    bool getDone() const;
    // The numbers (a SimultaneousRingDetailList).
    QAbstractItemModel* getLocations() const { return m_locations; }

public slots:
    void setActive(bool active);
    void setDoNotRing(bool doNotRing);
    // Adds a number; `active` asks for an answer confirmation on it.
    void addNewLocation(const QString& phoneNumber, bool active);
    // Reads the service again.
    void fetchServiceStatus();

signals:
    void activeChanged(bool active);
    void doNotRingChanged(bool doNotRing);
    void doneChanged(bool done);
    void serviceStatusReady();
    void operationFailed(Orbic::Vexa::VexaCallback::Error error, const Orbic::Vexa::VexaErrorInfo& info);

private:
    friend class SimultaneousRingDetail;
    friend class Orbic::Testing::CallServicesDriver;
    void changeDetail(SimultaneousRingDetail* detail, bool active, const QString& phoneNumber);
    void readNumbers();
    void onFieldChanged(const QString& field, const QVariant& value);

    Orbic::Detail::ServiceFields* m_fields;
    SimultaneousRingDetailList* m_locations;
};

} // namespace Controllers
} // namespace Orbic
