#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Actions/ActionData.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QPointer>
#include <QVariantMap>

class QAbstractItemModel;
class QTimer;

namespace Orbic {
namespace Actions {
class Provider;
class Source;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
namespace Search {
class SearchController;
}
}
} // namespace Orbic

namespace Models {
class ContactCardFieldsModel;
class RingerModel;
}
namespace Providers {
class Factory;
}
namespace Utils {
class MenuBarHandler;
}

namespace QML {

class FieldProxyModel;

// One contact's details: shown, edited, or filled in for a new contact and added; a stored contact can be deleted
// and filled from the company directory, where the card looks the contact up by its identifying fields.
class ContactCard : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool addMode READ addMode WRITE setAddMode NOTIFY addModeChanged)
    Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool readOnlyMode READ readOnlyMode NOTIFY contactChanged)
    Q_PROPERTY(bool xmppEnabled READ xmppEnabled CONSTANT)
    Q_PROPERTY(bool syncingPossible READ syncingPossible NOTIFY syncingPossibleChanged)
    Q_PROPERTY(bool importFromDirectoryPossible READ importFromDirectoryPossible NOTIFY
                   importFromDirectoryPossibleChanged)
    Q_PROPERTY(QAbstractItemModel* actionsProvider READ actionsProvider CONSTANT)
    Q_PROPERTY(QAbstractItemModel* fieldsModel READ fieldsModel CONSTANT)
    Q_PROPERTY(Orbic::Contacts::IContact* contact READ contact NOTIFY contactChanged)

public:
    ContactCard(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, Orbic::Contacts::IContact* contact,
                Orbic::Configuration::Config* configuration, Providers::Factory* factory,
                Orbic::Controllers::Search::SearchController* searchController, bool alwaysOnTop, QWindow* parent);
    ~ContactCard() override;

    // Publishes the card's objects to its scene, loads it and places the window.
    bool activate();

    bool addMode() const { return m_addMode; }
    void setAddMode(bool addMode);
    bool editMode() const { return m_editMode; }
    void setEditMode(bool editMode);
    bool readOnlyMode() const;
    bool xmppEnabled() const;
    bool syncingPossible() const { return m_syncingPossible; }
    bool importFromDirectoryPossible() const { return m_importFromDirectoryPossible; }
    QAbstractItemModel* actionsProvider() const;
    QAbstractItemModel* fieldsModel() const;
    Orbic::Contacts::IContact* contact() const;
    Utils::MenuBarHandler* menuBarHandler() const { return m_menuBarHandler; }
    // The properties of the last directory match.
    QVariantMap lastMatch() const { return m_lastMatch; }
    bool isSyncAttempted() const { return m_syncAttempted; }

    // The text of one field of the shown contact, and writing it (carriage returns dropped, line feeds become
    // blanks, at most 100 characters); a phone field refuses letters (false, nothing written).
    Q_INVOKABLE QString fieldText(int fieldType) const;
    Q_INVOKABLE bool setFieldText(int fieldType, const QString& text);
    // Whether a text may stand in a field of the type (phone fields take digits and dialling signs only).
    Q_INVOKABLE static bool isValidFieldText(int fieldType, const QString& text);

    Q_INVOKABLE void showMessageBox(QString message, QString title);
    Q_INVOKABLE bool checkIfContactExists();

    // How long the directory may take to answer before a contact is added without its data (30 s; tests shorten it).
    static int syncTimeout();
    static void setSyncTimeout(int milliseconds);

    QSize minimumWindowSize() const override;
    QString helpContext() override;

signals:
    void addModeChanged();
    void editModeChanged();
    void syncingPossibleChanged();
    void importFromDirectoryPossibleChanged();
    void contactAdded();
    void groupingsChanged();
    void contactChanged();

public slots:
    void addContact();
    void saveDetails();
    void cancelEdit();
    void importFromDirectory();

protected slots:
    void deleteContact();
    void setWindowTitle();
    void onContactRemoved(Orbic::Contacts::IContact& contact);
    void contactActionTriggered(Orbic::Actions::ActionData& action, Orbic::Actions::Source& source);
    void trySyncing(int fieldType);
    void onSyncDone();
    void matchFoundDialogAnswered(bool accept);
    void clearContactJid();

private slots:
    void onAddSyncTimeout();

protected:
    bool event(QEvent* event) override;

private:
    void setSyncingPossible(bool possible);
    void setImportFromDirectoryPossible(bool possible);
    void triggerAddContact();
    bool automaticImport() const;
    void wireMenuBar();
    void invokeRoot(const char* function);

    QPointer<Orbic::Contacts::IContact> m_contact;
    Utils::MenuBarHandler* m_menuBarHandler = nullptr;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    QPointer<Orbic::Configuration::Config> m_configuration;
    bool m_addMode = false;
    bool m_editMode = false;
    Models::RingerModel* m_ringerModel = nullptr;
    Orbic::Actions::Provider* m_actionsProvider = nullptr;
    Orbic::Actions::Provider* m_menuActionsProvider = nullptr;
    Providers::Factory* m_factory = nullptr;
    Models::ContactCardFieldsModel* m_fieldsModel = nullptr;
    FieldProxyModel* m_fieldProxyModel = nullptr;
    bool m_syncingPossible = false;
    bool m_importFromDirectoryPossible = false;
    QPointer<Orbic::Controllers::Search::SearchController> m_searchController;
    QVariantMap m_lastMatch;
    bool m_syncAttempted = false;
    QPointer<QObject> m_addSync;
    QTimer* m_addSyncTimer = nullptr;

    // The contact property that identifies a contact in the directory, by field type.
    static QHash<int, Orbic::Contacts::Properties::Key> s_syncKeys;
};

} // namespace QML
