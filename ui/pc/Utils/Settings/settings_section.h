#pragma once

#include "Utils/Settings/settings_types.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

class QTimer;

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class PageContentProvider;
class SettingsItem;


// One section of a preferences page: a header over the items its page's provider made for it.
class SettingsSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsSectionType::Value type READ getType CONSTANT)
    Q_PROPERTY(QString header READ getHeader NOTIFY headerChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> items READ itemsProperty NOTIFY itemsChanged)

public:
    SettingsSection(SettingsSectionType::Value type, QObject* parent);
    ~SettingsSection() override;

    SettingsSectionType::Value getType() const { return m_type; }
    // The translated header; empty for the sections that have none.
    QString getHeader() const;
    QList<SettingsItem*> getItems() const { return m_items; }
    bool hasNoItems() const { return m_items.isEmpty(); }

    // Replaces the items by what the provider makes for this section (the old ones are deleted); emits nothing.
    void loadItems(PageContentProvider* provider, Orbic::Sessions::SessionManagerBase* session);
    // Announces the section about 10 ms later (QML brings it into view) and, for an item text id other than
    // Invalid and None, the first item with that id (depth first) right after it, once.
    void activate(SettingsItemTextId::Value itemTextId);

    // The header of a section type.
    static QString headerFor(SettingsSectionType::Value type);

signals:
    void itemsChanged();
    void headerChanged(QString header);
    void activated();

protected:
    bool event(QEvent* event) override;

private slots:
    void removeItemFromList(QObject* item);

private:
    QQmlListProperty<SettingsItem> itemsProperty();
    static int itemCount(QQmlListProperty<SettingsItem>* list);
    static SettingsItem* itemAt(QQmlListProperty<SettingsItem>* list, int index);
    static SettingsItem* findItem(const QList<SettingsItem*>& items, SettingsItemTextId::Value textId);

    const SettingsSectionType::Value m_type;
    QList<SettingsItem*> m_items;
    QTimer* m_activationTimer = nullptr;
};

} // namespace Settings
} // namespace Utils
