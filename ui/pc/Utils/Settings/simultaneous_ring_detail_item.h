#pragma once

#include "Utils/Settings/settings_item.h"

#include <Orbic/Controllers/SimultaneousRingController.h>

#include <QPointer>
#include <QString>

namespace Utils {
namespace Settings {

// One simultaneous-ring number on the server, or (without a detail) the entry line for a new number. A number's
// values are its detail's and a write asks the server; the entry line keeps what is typed and announces every
// write, also an unchanged one.
class SimultaneousRingDetailItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool showAnswerConfirmation READ getShowAnswerConfirmation CONSTANT)
    Q_PROPERTY(bool answerConfirmation READ getAnswerConfirmation WRITE setAnswerConfirmation
                   NOTIFY answerConfirmationChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)

public:
    SimultaneousRingDetailItem(Orbic::Controllers::SimultaneousRingDetail* detail, bool showAnswerConfirmation,
                               PageContentProvider* provider, SettingsItemTextId::Value textId, QObject* parent);
    ~SimultaneousRingDetailItem() override;

    Orbic::Controllers::SimultaneousRingDetail* getDetail() const { return m_SimultaneousRingDetail.data(); }
    bool getShowAnswerConfirmation() const;
    bool getAnswerConfirmation() const;
    QString getPhoneNumber() const;

    // Why the page refused what was entered here (shown with the item's error text id); empty when it did not.
    QString getInputError() const { return m_inputError; }
    // Sets the reason and shows it (an empty reason shows no error).
    void setInputError(const QString& reason, SettingsItemTextId::Value errorTextId);

public slots:
    void setAnswerConfirmation(bool answerConfirmation);
    void setPhoneNumber(QString phoneNumber);

signals:
    void answerConfirmationChanged(bool answerConfirmation);
    void phoneNumberChanged(QString phoneNumber);

private:
    QPointer<Orbic::Controllers::SimultaneousRingDetail> m_SimultaneousRingDetail;
    const bool m_ShowAnswerConfirmation;
    QString m_PhoneNumber;
    QString m_inputError;
};

} // namespace Settings
} // namespace Utils
