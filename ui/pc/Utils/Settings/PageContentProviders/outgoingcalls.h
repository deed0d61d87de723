#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <Orbic/Services/CallSettingsObject.h>

#include <QPointer>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Services {
class CallSettingsHandler;
}
} // namespace Orbic

namespace Utils {

class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;

// The Outgoing Calls page: the server's automatic callback and caller-id blocking, and the local Highlight to Call
// feature (a hotkey that calls the number selected in any text on screen) with its hotkey. The hotkey is stored;
// the session's dial-shortcut controller is told after each stored change and registers it where the desktop
// allows.
class OutgoingCallsHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit OutgoingCallsHandler(QObject* parent);
    ~OutgoingCallsHandler() override;

    void pageActiveChanged(bool active) override;
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

    // The seven hotkeys offered, in portable text.
    static QStringList hotkeyChoices();

private:
    Orbic::Services::CallSettingsObject* getCallSettingsObjectForTextId(int textId) const;
    SettingsItem* createServiceSwitch(Orbic::Services::CallSettingsObject::Type type, SettingsItemTextId::Value textId,
                                      SettingsItemTextId::Value errorTextId, QObject* parent);
    SettingsItem* createHighlightToCall(Orbic::Sessions::SessionManagerBase* session, QObject* parent);

    QPointer<Utils::SessionStateWatcherEnabler> m_Enabler;
    QPointer<Orbic::Services::CallSettingsHandler> m_CallSettingsHandler;
    QString m_HighlightCallKeySequence;
    QStringList m_HighlightCallKeySequences;
    QPointer<SettingsItem> m_HighlightCallKeySequenceItem;
};

} // namespace Settings
} // namespace Utils
