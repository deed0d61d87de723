#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class SettingsSection;

// One preferences page: its type, title, icon and help context, its content provider and its sections.
class SettingsPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString iconBase READ iconBase CONSTANT)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsSection> sections READ sectionsProperty NOTIFY sectionsChanged)

public:
    // Makes the provider of the page type (the Extensions provider gets the API-provider controller).
    SettingsPage(SettingsPageType::Value type, QObject* apiProviderController, QObject* parent);
    ~SettingsPage() override;

    SettingsPageType::Value getType() const { return m_type; }
    QString title() const;
    QString iconBase() const;
    PageContentProvider* getContentProvider() const { return m_contentProvider.data(); }
    QList<SettingsSection*> getSections() const { return m_sections; }

    // Builds the sections of the page for a session (null: signed out); sections without items are dropped.
    void configure(Orbic::Sessions::SessionManagerBase* session);

    // The help context of the focused control when it lies in a settings item with one, else the page's.
    QString getHelpContext() const;
    // The help context of an item text id (empty for most ids).
    static QString getHelpContextForItem(int textId);
    // The item text id that the focused object, or the nearest of its QObject parents, declares as
    // "settingsTextId"; -1 when none does.
    static int focusedItemTextId(const QObject* focusObject);

    // The section types a page shows for a session, in display order.
    static QList<int> sectionTypesFor(SettingsPageType::Value type, Orbic::Sessions::SessionManagerBase* session);

    // The texts of a page type; empty for a type outside the table.
    static QString titleFor(SettingsPageType::Value type);
    static QString iconBaseFor(SettingsPageType::Value type);
    static QString helpContextFor(SettingsPageType::Value type);

public slots:
    // The settings model announces the active page: the provider hears whether it is this one.
    void pageChanged(QObject* page);
    void activateSection(int sectionType, int itemTextId);

signals:
    void titleChanged(QString title);
    void sectionsChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void sectionItemsChanged();

private:
    void deleteSections();
    QQmlListProperty<SettingsSection> sectionsProperty();
    static int sectionCount(QQmlListProperty<SettingsSection>* list);
    static SettingsSection* sectionAt(QQmlListProperty<SettingsSection>* list, int index);

    const SettingsPageType::Value m_type;
    QPointer<PageContentProvider> m_contentProvider;
    QList<SettingsSection*> m_sections;
};

} // namespace Settings
} // namespace Utils
