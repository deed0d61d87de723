/*
 * Declares the items and the page handler behind the Advanced settings page. AdvancedPageHandler
 * hands out items one section at a time through getSectionContent and answers the description,
 * error, value and text queries made about those items. ProxySelectionItem keeps the proxy choice
 * as a single mode value, and its three boolean properties are all derived from it.
 * SettingsCredentialItem holds a user name and password in memory, and the handler reads them
 * through updateCredentials. The handler's signals carry logging requests, log actions and four
 * bridge values out to whoever connects to them.
 */
#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_item.h"

#include <Orbic/Settings.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QRegExp>
#include <QString>

namespace Orbic {
namespace Sessions {
// Only pointers to the session manager appear here, so a forward declaration is enough.
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {
namespace Settings {

class AdvancedPageHandler;

// The proxy choice: no proxy, the system's proxy or the client's own, with the servers and ports of the last.
// The values are only stored; they take effect when the program starts again.
class ProxySelectionItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool noProxy READ noProxy WRITE setNoProxy NOTIFY noProxyChanged)
    Q_PROPERTY(bool systemProxy READ systemProxy WRITE setSystemProxy NOTIFY systemProxyChanged)
    Q_PROPERTY(bool clientProxy READ clientProxy WRITE setClientProxy NOTIFY clientProxyChanged)
    Q_PROPERTY(QString server READ server WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString secureServer READ secureServer WRITE setSecureServer NOTIFY secureServerChanged)
    Q_PROPERTY(QString securePort READ securePort WRITE setSecurePort NOTIFY securePortChanged)
    Q_PROPERTY(QRegExp portValidatorRegExp READ portValidatorRegExp CONSTANT)

public:
    // The values are explicit because m_mode and setMode use a plain int. Each boolean getter
    // compares against one of these values, so at most one of the three reads true.
    enum Mode { NoProxy = 0, SystemProxy = 1, ClientProxy = 2 };

    ProxySelectionItem(AdvancedPageHandler* provider, SettingsItemTextId::Value textId, QObject* parent);
    ~ProxySelectionItem() override;

    bool noProxy() const { return m_mode == NoProxy; }
    bool systemProxy() const { return m_mode == SystemProxy; }
    bool clientProxy() const { return m_mode == ClientProxy; }
    // Read from the store each time; a port that is not a number reads as empty.
    QString server() const;
    QString port() const;
    QString secureServer() const;
    QString securePort() const;
    // Returns a copy of the expression fixed at construction, which is why the property can be
    // declared CONSTANT.
    QRegExp portValidatorRegExp() const { return m_portValidator; }

public slots:
    // Writing true stores that mode; writing false changes nothing (another choice is made instead).
    void setNoProxy(bool on);
    void setSystemProxy(bool on);
    void setClientProxy(bool on);
    void setServer(const QString& server);
    void setPort(const QString& port);
    void setSecureServer(const QString& server);
    void setSecurePort(const QString& port);

signals:
    void noProxyChanged(bool on);
    void systemProxyChanged(bool on);
    void clientProxyChanged(bool on);
    void serverChanged(QString server);
    void portChanged(QString port);
    void secureServerChanged(QString server);
    void securePortChanged(QString port);

private:
    void setMode(int mode);
    QString readPort(const QString& key) const;

    // This is the single source for noProxy, systemProxy and clientProxy. It starts as NoProxy
    // until setMode changes it.
    int m_mode = NoProxy;
    Orbic::Settings* m_store;
    // Being const, the validator cannot change after construction, which matches the CONSTANT
    // property that exposes it.
    const QRegExp m_portValidator;
};

// A user name and password of one credentials type.
class SettingsCredentialItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    SettingsCredentialItem(AdvancedPageHandler* provider, SettingsItemTextId::Value textId, QObject* parent);
    ~SettingsCredentialItem() override;

    // Unlike the proxy servers and ports, these values come from members rather than from the
    // store.
    QString username() const { return m_username; }
    QString password() const { return m_password; }

public slots:
    void setUsername(const QString& username);
    void setPassword(const QString& password);

signals:
    void usernameChanged(QString username);
    void passwordChanged(QString password);

private:
    QString m_username;
    QString m_password;
};

// The Advanced page: logging and log files, the network proxy, the user's credentials and the Vu Devo call bridge.
class AdvancedPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit AdvancedPageHandler(QObject* parent);
    ~AdvancedPageHandler() override;

    // The session is passed on every call, so items are built against whichever session the caller
    // hands in.
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

signals:
    void enableBasicLogging(bool on);
    void enableAdvancedLogging(bool on);
    void clearAllLogs();
    void openLogsFolder();
    void vuDevoDialInNumberChanged(QString number);
    void vuDevoHostPinChanged(QString pin);
    void vuDevoPin1Changed(QString pin);
    void vuDevoPin2Changed(QString pin);

private slots:
    void clearAllLogsConfirmation();
    void saveWebCollabCredentials();
    void saveLdapCredentials();
    // Five values arrive here, while the handler keeps only four of them and emits four matching
    // change signals.
    void onVuDevoDataChanged(QString bridgeId, QString dialinNumber, QString conferenceId, QString moderatorCode,
                             QString securityPin);

private:
    QList<SettingsItem*> troubleshootSection(QObject* parent);
    QList<SettingsItem*> credentialsSection(QObject* parent);
    // Takes the item as const, so it only reads the user name and password from it.
    void updateCredentials(int type, const SettingsCredentialItem* item);

    // Held as a shared pointer, unlike the raw session pointer that getSectionContent receives.
    Orbic::Utils::SharedPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    // The four cached bridge values pair with the four vuDevo...Changed signals.
    QString m_VuDevoDialInNumber;
    QString m_VuDevoHostPin;
    QString m_VuDevoPin1;
    QString m_VuDevoPin2;
};

} // namespace Settings
} // namespace Utils
