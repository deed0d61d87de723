#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Utils {
namespace Settings {

// One control of a preferences page as QML sees it. The item keeps only the state of the control; every text it
// shows (label, value, drop-down entries, error) is asked from its page content provider, by text id, each time it
// is read, so a language change or a new value on the provider's side needs no copy here.
class SettingsItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsItemType::Value type READ getType CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString errorText READ getErrorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(QStringList values READ getValues NOTIFY valuesChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> childItems READ childItemsProperty
                   NOTIFY childItemsChanged)
    Q_PROPERTY(int level READ getLevel WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QRegExp validatorRegExp READ getValidatorRegExp WRITE setValidatorRegExp NOTIFY validatorRegExpChanged)
    Q_PROPERTY(bool waiting READ isWaiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(double widthRatio READ getWidthRatio WRITE setWidthRatio NOTIFY widthRatioChanged)
    Q_PROPERTY(bool useErrorResetLink READ getUseErrorResetLink WRITE setUseErrorResetLink
                   NOTIFY useErrorResetLinkChanged)
    Q_PROPERTY(Utils::Settings::SettingsItemTextId::Value textId READ getTextId CONSTANT)

public:
    SettingsItem(SettingsItemType::Value type, PageContentProvider* provider, SettingsItemTextId::Value textId,
                 QObject* parent);
    ~SettingsItem() override;

    SettingsItemType::Value getType() const { return m_type; }
    PageContentProvider* getProvider() const { return m_provider.data(); }
    SettingsItemTextId::Value getTextId() const { return m_textId; }
    SettingsItemTextId::Value getErrorTextId() const { return m_errorTextId; }
    bool isEnabled() const { return m_enabled; }
    bool isReadOnly() const { return m_readOnly; }
    bool isOn() const { return m_on; }
    int getLevel() const { return m_level; }
    QRegExp getValidatorRegExp() const { return m_validatorRegExp; }
    bool isWaiting() const { return m_waiting; }
    double getWidthRatio() const { return m_widthRatio; }
    bool getUseErrorResetLink() const { return m_useErrorResetLink; }

    // The texts, asked from the provider on every read; empty once the provider is gone.
    QString getDescription() const { return description(false); }
    QString getErrorText() const { return errorText(false); }
    QString getValue() const { return value(false); }
    QStringList getValues() const { return values(false); }

    QList<SettingsItem*> getChildItems() const { return m_childItems; }
    // Appends a child (its parent is the provider's business) and follows its destruction.
    void addChildItem(SettingsItem* child);
    // Removes the first occurrence of the child.
    void removeChildItem(SettingsItem* child);

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setReadOnly(bool readOnly);
    // Hands the value to the provider; when it takes it, the item reads its value again and announces it.
    void setValue(QString value);
    void setOn(bool on);
    void setLevel(int level);
    // Always announces the error text, also when the id did not change.
    void setErrorTextId(Utils::Settings::SettingsItemTextId::Value errorTextId);
    void setValidatorRegExp(QRegExp regExp);
    void setWaiting(bool waiting);
    void setWidthRatio(double ratio);
    void setUseErrorResetLink(bool use);
    // Cuts every connection of the caller to this item (a section's activation reaches an item once), then
    // announces the activation so that QML focuses the control.
    void activate();

signals:
    void clicked();
    void errorResetLinkClicked();
    void enabledChanged(bool enabled);
    void readOnlyChanged(bool isReadOnly);
    void descriptionChanged(QString description);
    void errorTextChanged(QString errorText);
    void valueChanged(QString value);
    void onChanged(bool on);
    void valuesChanged(QStringList values);
    void childItemsChanged();
    void levelChanged(int level);
    void validatorRegExpChanged(QRegExp regExp);
    void waitingChanged(bool waiting);
    void widthRatioChanged(double ratio);
    void useErrorResetLinkChanged(bool use);
    void openFileDialog(QString title, QString path, QStringList nameFilters);
    void fileSelected(QUrl fileUrl);
    void activated();

protected:
    bool event(QEvent* event) override;

private slots:
    void childItemDestroyed(QObject* child);

private:
    QString description(bool quiet) const;
    QString errorText(bool quiet) const;
    QString value(bool quiet) const;
    QStringList values(bool quiet) const;
    QQmlListProperty<SettingsItem> childItemsProperty();
    static int childCount(QQmlListProperty<SettingsItem>* list);
    static SettingsItem* childAt(QQmlListProperty<SettingsItem>* list, int index);

    const SettingsItemType::Value m_type;
    QPointer<PageContentProvider> m_provider;
    const SettingsItemTextId::Value m_textId;
    SettingsItemTextId::Value m_errorTextId = SettingsItemTextId::NoError;
    bool m_enabled = true;
    bool m_readOnly = false;
    bool m_on = false;
    int m_level = 0;
    QRegExp m_validatorRegExp;
    bool m_waiting = false;
    double m_widthRatio = 1.0;
    bool m_useErrorResetLink = false;
    QList<SettingsItem*> m_childItems;
};

} // namespace Settings
} // namespace Utils
