#pragma once

#include "Utils/Settings/settings_item.h"

#include <Orbic/Services/CallSettingsObject.h>

#include <QPointer>
#include <QString>

namespace Utils {
namespace Settings {

// One forwarding service (always, busy, no answer, not reachable) as the forwarding control shows it: whether it
// is on, the number calls go to and, where the service counts them, the rings before forwarding. The values are
// the service object's; a write asks the server. A write the page cannot send (a number with letters or spaces,
// forwarding on without a number, a ring count that is not offered) is refused here: nothing is sent, the control
// shows the service's value again and the item shows why.
class CallForwardingItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool active READ getActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString forwardToPhoneNumber READ getForwardToPhoneNumber WRITE setForwardToPhoneNumber
                   NOTIFY forwardToPhoneNumberChanged)
    Q_PROPERTY(bool useNumberOfRings READ getUseNumberOfRings CONSTANT)
    Q_PROPERTY(QString numberOfRings READ getNumberOfRings WRITE setNumberOfRings NOTIFY numberOfRingsChanged)

public:
    CallForwardingItem(Orbic::Services::CallSettingsObject* callSettingsObject, PageContentProvider* provider,
                       SettingsItemTextId::Value textId, QObject* parent);
    ~CallForwardingItem() override;

    Orbic::Services::CallSettingsObject* getCallSettingsObject() const { return m_CallSettingsObject.data(); }
    // The error text id of the item's service.
    SettingsItemTextId::Value serviceErrorTextId() const;

    bool getActive() const;
    QString getForwardToPhoneNumber() const;
    bool getUseNumberOfRings() const;
    QString getNumberOfRings() const;
    // Why the last write was refused here; empty when it was not.
    QString getInputError() const { return m_inputError; }

public slots:
    void setActive(bool active);
    void setForwardToPhoneNumber(QString number);
    void setNumberOfRings(QString rings);

signals:
    void activeChanged(bool active);
    void forwardToPhoneNumberChanged(QString forwardToPhoneNumber);
    void numberOfRingsChanged(QString numberOfRings);

private:
    void refuse(const QString& why);
    void clearInputError();

    QPointer<Orbic::Services::CallSettingsObject> m_CallSettingsObject;
    QString m_inputError;
};

} // namespace Settings
} // namespace Utils
