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

// The user's voicemail settings on the server. Every setter is a request: the value shows at once and returns to
// the server's when the server refuses it (errorChanged then reports the failure, a later success kind 0);
// getDone() is false while requests are outstanding. Change signals come only for real changes.
class VoicemailSettingsHandler : public QObject
{
    Q_OBJECT

public:
    explicit VoicemailSettingsHandler(QObject* parent = nullptr);
    ~VoicemailSettingsHandler() override;

    bool getDone() const;
    // The kind of the last failure (0 none) with its code and description.
    int getError(int& code, QString& description) const;
    bool getActive() const;
    bool getAlwaysRedirectToVoiceMail() const;
    bool getBusyRedirectToVoiceMail() const;
    bool getNoAnswerRedirectToVoiceMail() const;
    bool getUseUnifiedVoiceAndEmailMessaging() const;
    bool getUsePhoneMessageWaitingIndicator() const;
    bool getSendNotifyEmail() const;
    bool getSendCarbonCopy() const;
    bool getUseTransferOnZero() const;
    bool getDisableMessageDeposit() const;
    bool getDisconnectAfterGreeting() const;
    QString getDeliveryEmailAddress() const;
    QString getNotifyEmailAddress() const;
    QString getCarbonCopyEmailAddress() const;
    QString getTransferPhoneNumber() const;
    QString getGreetingOnlyForwardNumber() const;
    int getNoAnswerNumberOfRings() const;

public slots:
    // Reads the settings again; changed values come as their change signals.
    void fetchSettings();
    void setActive(bool value);
    void setAlwaysRedirectToVoiceMail(bool value);
    void setBusyRedirectToVoiceMail(bool value);
    void setNoAnswerRedirectToVoiceMail(bool value);
    void setUseUnifiedVoiceAndEmailMessaging(bool value);
    void setUsePhoneMessageWaitingIndicator(bool value);
    void setSendNotifyEmail(bool value);
    void setSendCarbonCopy(bool value);
    void setUseTransferOnZero(bool value);
    void setDisableMessageDeposit(bool value);
    void setDisconnectAfterGreeting(bool value);
    void setDeliveryEmailAddress(const QString& value);
    void setNotifyEmailAddress(const QString& value);
    void setCarbonCopyEmailAddress(const QString& value);
    void setTransferPhoneNumber(const QString& value);
    void setGreetingOnlyForwardNumber(const QString& value);
    void setNoAnswerNumberOfRings(int value);

signals:
    void doneChanged(bool done);
    void errorChanged(int kind, int code, QString description);
    void activeChanged(bool value);
    void alwaysRedirectToVoiceMailChanged(bool value);
    void busyRedirectToVoiceMailChanged(bool value);
    void noAnswerRedirectToVoiceMailChanged(bool value);
    void useUnifiedVoiceAndEmailMessagingChanged(bool value);
    void usePhoneMessageWaitingIndicatorChanged(bool value);
    void sendNotifyEmailChanged(bool value);
    void sendCarbonCopyChanged(bool value);
    void useTransferOnZeroChanged(bool value);
    void disableMessageDepositChanged(bool value);
    void disconnectAfterGreetingChanged(bool value);
    void deliveryEmailAddressChanged(QString value);
    void notifyEmailAddressChanged(QString value);
    void carbonCopyEmailAddressChanged(QString value);
    void transferPhoneNumberChanged(QString value);
    void greetingOnlyForwardNumberChanged(QString value);
    void noAnswerNumberOfRingsChanged(int value);

private:
    friend class Orbic::Testing::CallServicesDriver;
    void write(const char* field, const QVariant& value);
    void onFieldChanged(const QString& field, const QVariant& value);

    Orbic::Detail::ServiceFields* m_fields;
};

} // namespace Services
} // namespace Orbic
