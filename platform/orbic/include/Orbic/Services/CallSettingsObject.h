#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace Orbic {
namespace Detail {
class ServiceFields;
}
namespace Testing {
class CallServicesDriver;
}

namespace Services {

// One server-side call service of the user. Every change is a request to the server: the object shows the
// requested value at once and returns to the server's value when the server refuses it; getDone() is false while
// a request is outstanding, and a refused request reports its error through errorChanged (a later success reports
// kind 0). Change signals come only for real changes.
class CallSettingsObject : public QObject
{
    Q_OBJECT

public:
    enum Type : int {
        DoNotDisturb = 1,
        CallForwardingAlways = 2,
        CallForwardingBusy = 3,
        CallForwardingNotReachable = 4,
        CallForwardingNoAnswer = 5,
        RemoteOffice = 6,
        CorvaneAnywhere = 7,
        SimultaneousRing = 8,
        HideNumber = 9,
        CallWaiting = 10,
        AnonymousCallRejection = 11,
        AutomaticCallback = 12
    };
    Q_ENUM(Type)

    CallSettingsObject(Type type, QObject* parent = nullptr);
    ~CallSettingsObject() override;

    Type getType() const { return m_type; }

    bool getActive() const;
    bool getDone() const;
    // The kind of the last failure (0 none) with its code and description.
    int getError(int& code, QString& description) const;

    // Forwarding services (types 2 to 5).
    QString getForwardToPhoneNumber() const;
    // Negative when the service counts no rings.
    int getNumberOfRings() const;
    // Remote office (type 6).
    QString getRemoteOfficeNumber() const;

public slots:
    void setActive(bool active);
    void setForwardToPhoneNumber(QString number);
    void setNumberOfRings(int rings);
    void setRemoteOfficeNumber(const QString& number);

signals:
    void activeChanged(bool active);
    void doneChanged(bool done);
    void errorChanged(int kind, int code, const QString& description);
    void forwardToPhoneNumberChanged(const QString& number);
    void numberOfRingsChanged(int rings);
    void remoteOfficeNumberChanged(const QString& number);

private:
    friend class Orbic::Testing::CallServicesDriver;
    friend class CallSettingsHandler;
    void onFieldChanged(const QString& field, const QVariant& value);

    const Type m_type;
    Orbic::Detail::ServiceFields* m_fields;
};

} // namespace Services
} // namespace Orbic
