#pragma once

#include "Utils/Settings/settings_item.h"

#include <QString>

namespace Orbic {
namespace Controllers {
class CVALocation;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class IncomingCallsHandler;

// One Anywhere location as its control shows it, or the entry line for a new one. The item keeps its own copy of
// the location's values (the location is named by the dynamic property "corvaneAnywhereLocation"); the page sends
// the copy when the user changes it and refills it when the server reports the location.
class CorvaneAnywhereLocationItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool active READ getActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QString description READ getLocationDescription WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool dontDivertCalls READ getDontDivertCalls WRITE setDontDivertCalls NOTIFY dontDivertCallsChanged)
    Q_PROPERTY(bool answerConfirmation READ getAnswerConfirmation WRITE setAnswerConfirmation
                   NOTIFY answerConfirmationChanged)
    Q_PROPERTY(bool callControl READ getCallControl WRITE setCallControl NOTIFY callControlChanged)
    Q_PROPERTY(bool allowExpansion READ getAllowExpansion NOTIFY allowExpansionChanged)

public:
    static const char* const KLocationProperty; // "corvaneAnywhereLocation"

    CorvaneAnywhereLocationItem(IncomingCallsHandler* provider, SettingsItemTextId::Value textId, QObject* parent);
    ~CorvaneAnywhereLocationItem() override;

    // The location the item stands for (null for the entry line).
    Orbic::Controllers::CVALocation* location() const;

    bool getActive() const { return m_active; }
    QString getPhoneNumber() const { return m_phoneNumber; }
    QString getLocationDescription() const { return m_description; }
    bool getDontDivertCalls() const { return m_dontDivertCalls; }
    bool getAnswerConfirmation() const { return m_answerConfirmation; }
    bool getCallControl() const { return m_callControl; }
    bool getAllowExpansion() const { return m_allowExpansion; }

    // Takes the location's values, in the order active, number, description and the three options.
    void useDataFromLocation(Orbic::Controllers::CVALocation* location);
    void setAllowExpansion(bool allowExpansion);

    // Why the page refused what was entered here (shown with the item's error text id); empty when it did not.
    QString getInputError() const { return m_inputError; }
    // Sets the reason and shows it (an empty reason shows no error).
    void setInputError(const QString& reason, SettingsItemTextId::Value errorTextId);

public slots:
    void setActive(bool active);
    // Also announces an empty number when the number was empty already.
    void setPhoneNumber(QString phoneNumber);
    void setDescription(QString description);
    void setDontDivertCalls(bool dontDivertCalls);
    void setAnswerConfirmation(bool answerConfirmation);
    void setCallControl(bool callControl);

signals:
    void activeChanged(bool active);
    void phoneNumberChanged(QString phoneNumber);
    void descriptionChanged(QString description);
    void dontDivertCallsChanged(bool dontDivertCalls);
    void answerConfirmationChanged(bool answerConfirmation);
    void callControlChanged(bool callControl);
    void allowExpansionChanged(bool allowExpansion);

private:
    bool m_active = false;
    QString m_phoneNumber;
    QString m_description;
    bool m_dontDivertCalls = false;
    bool m_answerConfirmation = false;
    bool m_callControl = false;
    bool m_allowExpansion = true;
    QString m_inputError;
};

} // namespace Settings
} // namespace Utils
