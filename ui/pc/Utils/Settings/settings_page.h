#pragma once

#include "Utils/Settings/settings_types.h"

#include <QObject>
#include <QString>

namespace Utils {
namespace Settings {

// One preferences page: its type, title, icon and help context. The page content (sections and items) is made
// by the page's content provider.
class SettingsPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString iconBase READ iconBase CONSTANT)

public:
    SettingsPage(SettingsPageType::Value type, QObject* apiProviderController, QObject* parent);

    SettingsPageType::Value getType() const { return m_type; }
    QString title() const;
    QString iconBase() const;
    QString getHelpContext() const;

    // The texts of a page type; empty for a type outside the table.
    static QString titleFor(SettingsPageType::Value type);
    static QString iconBaseFor(SettingsPageType::Value type);
    static QString helpContextFor(SettingsPageType::Value type);

signals:
    void titleChanged(QString title);

protected:
    bool event(QEvent* event) override;

private:
    const SettingsPageType::Value m_type;
};

} // namespace Settings
} // namespace Utils
