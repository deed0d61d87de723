#pragma once

#include "Utils/Settings/settings_types.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class SettingsItem;

// The business of one preferences page: it builds the items of each section, supplies every text an item shows,
// takes the values the user enters and hears when its page becomes the active one. Items ask by their text id;
// an id an operation does not handle gives an empty answer through textIdAssertion.
class PageContentProvider : public QObject
{
    Q_OBJECT

public:
    explicit PageContentProvider(QObject* parent);
    ~PageContentProvider() override;

    // Called whenever the active page changes: true on the provider of the page that became active, false on the
    // others. Providers start and stop their live work here.
    virtual void pageActiveChanged(bool active);
    // The items of one section, in display order, each with `parent` as its parent; the session is null before
    // sign-in. An empty list drops the section.
    virtual QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                                    Orbic::Sessions::SessionManagerBase* session,
                                                                    QObject* parent) = 0;
    // The item's label (or placeholder).
    virtual QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const = 0;
    // The text of the item's current error text id.
    virtual QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const = 0;
    // The item's current value as text.
    virtual QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const = 0;
    // Takes a value the user entered; true when it was taken.
    virtual bool setText(const Utils::Settings::SettingsItem& item, const QString& text) = 0;
    // The entries of a drop-down.
    virtual QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const = 0;

    // Logs one error line naming the calling operation (its full signature) and the id, unless quiet.
    static void textIdAssertion(bool quiet, const char* caller, Utils::Settings::SettingsItemTextId::Value textId);
    // "Utils::Settings::SettingsItemTextId::Value(<key>)", or the number when the value has no key.
    static QString textIdText(int textId);
};

} // namespace Settings
} // namespace Utils

// The text-id assertion from inside a provider operation.
#define SETTINGS_TEXT_ID_ASSERTION(quiet, textId) \
    ::Utils::Settings::PageContentProvider::textIdAssertion((quiet), __PRETTY_FUNCTION__, (textId))
