#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <QPointer>
#include <QString>

namespace Orbic {
namespace Services {
class VoicemailSettingsHandler;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class SettingsItem;

// The Voicemail page: the user's voicemail service on the server (which calls go to voicemail, what happens when
// a message arrives, notifications and copies by e-mail, transfer on "0", the rings before the greeting and
// whether callers may leave a message). The page shows the service's values, sends each change once, waits while
// a request runs and shows the server's error; values the server reports are shown and not sent back.
class VoicemailPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit VoicemailPageHandler(QObject* parent);
    ~VoicemailPageHandler() override;

    void pageActiveChanged(bool active) override;
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

private:
    // A switch, check box or radio bound to one boolean of the service (negated for the second radio of a pair).
    template <typename Getter, typename Setter, typename Signal>
    void bindBool(SettingsItem* item, Getter getter, Setter setter, Signal changed, bool negated = false);
    template <typename Signal>
    void bindText(SettingsItem* item, Signal changed);
    void refuse(const QString& reason);

    QPointer<Orbic::Services::VoicemailSettingsHandler> m_VoicemailSettingsHandler;
    QPointer<SettingsItem> m_ServiceSwitch;
    QString m_InputError;
    // True while a value the server reported is being shown: that is no change of the user's.
    bool m_ShowingServerValue = false;
};

} // namespace Settings
} // namespace Utils
