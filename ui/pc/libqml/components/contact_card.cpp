/*
 * A window showing one contact's fields, with view, edit and add modes. The constructor chooses
 * the contact to show: the stored match for a person from outside the store, a temporary contact
 * of its own, or the given one. It then wires a fields model through a proxy, two actions
 * providers and a menu bar handler. Directory lookups go through the search controller and answer
 * in onSyncDone, which either offers an import, applies it directly under automatic import, or
 * resumes an add. Adding first checks for an IM address clash, then may look the contact up once,
 * under a timeout, before triggering AddContact and closing.
 */
#include "contact_card.h"

#include "application.h"
#include "Dialogs/message_window.h"
#include "Models/contact_card_fields_model.h"
#include "Models/ringer_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/textfield_actions_handler.h"
#include "Utils/windowmanager.h"
#include "libqml/components/field_proxy_model.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>

#include <QDialog>
#include <QEvent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTimer>

namespace QML {

// Shared by every card. It maps field types to the single contact property used when a lookup is
// made by that field.
QHash<int, Orbic::Contacts::Properties::Key> ContactCard::s_syncKeys;

namespace {

using Orbic::Actions::Action;
using Models::FieldData;

// Used both as the initial size and as the minimum window size.
const QSize KCardSize(345, 450);
const int KMaximumFieldLength = 100;
// The default of 30000 ms is 30 s. It is static, so setSyncTimeout changes it for every card.
int s_syncTimeout = 30000;

// Phone fields are the only ones whose text must consist of dialable characters.
bool isPhoneField(int fieldType)
{
    switch (fieldType) {
    case FieldData::WorkPhoneField:
    case FieldData::ExtensionField:
    case FieldData::MobilePhoneField:
    case FieldData::PersonalPhoneField:
    case FieldData::PagerField:
    case FieldData::ConferencePhoneField:
        return true;
    default:
        return false;
    }
}

} // namespace

ContactCard::ContactCard(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                         Orbic::Contacts::IContact* contact, Orbic::Configuration::Config* configuration,
                         Providers::Factory* factory, Orbic::Controllers::Search::SearchController* searchController,
                         bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, parent)
    , m_contacts(contacts)
    , m_configuration(configuration)
    , m_factory(factory)
    , m_searchController(searchController)
{
    using Key = Orbic::Contacts::Properties::Key;
    // Filled by the first card only. Later cards reuse the map, and only these six field types can
    // start a lookup in trySyncing.
    if (s_syncKeys.isEmpty()) {
        s_syncKeys.insert(FieldData::JidField, Key::ChatAddress);
        s_syncKeys.insert(FieldData::WorkPhoneField, Key::WorkPhone);
        s_syncKeys.insert(FieldData::ExtensionField, Key::Extension);
        s_syncKeys.insert(FieldData::MobilePhoneField, Key::Mobile);
        s_syncKeys.insert(FieldData::PersonalPhoneField, Key::HomePhone);
        s_syncKeys.insert(FieldData::EmailField, Key::Email);
    }

    // AddContact is appended below only when the card creates its own contact.
    QList<Action::Id> accepted = {Action::Chat, Action::Call, Action::CallFromPhone, Action::VideoCall};

    // A new contact, or a copy of someone outside the store, is shown as the stored contact of that person when
    // there is one, else as a fresh contact of the card's own.
    Orbic::Contacts::IContact* flagsContact = contact;
    // A contact counts as outside when none is given, or when it is a local copy that is temporary
    // or a search result. A local copy of a search result is therefore first matched against the
    // store.
    const bool outside = !contact || ((contact->isTemporary() || contact->isSearchResult()) && contact->isLocalCopy());
    if (outside && m_contacts) {
        // When a stored match exists, the card shows it and offers no AddContact. flagsContact
        // follows the match, so syncing is decided by the stored contact.
        Orbic::Contacts::IContact* similar = m_contacts->getSimilarContact(contact, false);
        if (similar) {
            m_contact = similar;
            flagsContact = similar;
        } else {
            // Otherwise a temporary contact is created and receives the given contact's
            // properties, presence and any avatar. Add mode is set only when no contact was
            // passed, so a copied outsider gets the AddContact action without add mode.
            Orbic::Contacts::IContact* created = m_contacts->createContact(-1);
            created->setTemporary(true);
            if (contact) {
                created->updateProperties(contact->getProperties(QList<int>()), QVariantMap(), false);
                created->update();
                Orbic::Presence::PresenceData* from = contact->getPresence();
                Orbic::Presence::PresenceData* to = created->getPresence();
                if (from && to) {
                    to->setInternalPresence(from->internalPresence());
                    if (!from->avatarImage().isNull())
                        to->setAvatar(from->avatarImage());
                }
            }
            m_contact = created;
            accepted << Action::AddContact;
            m_addMode = !contact;
        }
    } else {
        m_contact = contact;
    }

    // For a copied outsider, flagsContact stays the given temporary or search-result contact, so
    // syncing is impossible. With no contact given, flagsContact is null, and syncing depends only
    // on a writable store and an available search controller.
    m_syncingPossible = (!flagsContact || (!flagsContact->isSearchResult() && !flagsContact->isTemporary()))
        && m_contacts && !m_contacts->isReadOnlyMode() && m_searchController && m_searchController->isAvailable();
    // Only view mode looks the contact up right away. In add mode the lookup waits for addContact.
    if (m_syncingPossible && !m_addMode && m_contact) {
        APP_LOG(1) << "Looking up " << m_contact->getName() << " in the directory";
        if (Orbic::Controllers::Search::ContactSyncResult* result =
                m_searchController->syncContact(m_contact, QList<Orbic::Contacts::Properties::Key>()))
            CONNECT4(result, SIGNAL(syncDone()), this, SLOT(onSyncDone()));
    }

    m_fieldsModel = new Models::ContactCardFieldsModel(m_configuration, this);
    m_fieldProxyModel = new FieldProxyModel(this);
    m_fieldProxyModel->setSourceModel(m_fieldsModel);
    // The proxy fixes the order of the fields; event() reapplies it on a language change.
    m_fieldProxyModel->setFieldOrder();
    setWindowTitle();

    // Two providers are created. m_actionsProvider is limited to the accepted list and its
    // AddContact action is what triggerAddContact fires. m_menuActionsProvider gets no accepted
    // list here and serves the menu bar.
    if (m_factory) {
        m_actionsProvider = m_factory->createActionsProvider(this, true);
        if (m_actionsProvider) {
            m_actionsProvider->setAcceptedActions(accepted, false);
            m_actionsProvider->setActionSource(m_contact);
        }
    }

    // Must be set before the menu bar handler is built, because that handler receives
    // textFieldActionsHandler().
    setTextFieldActionsHandler(new Utils::TextFieldActionsHandler(this));
    if (m_factory) {
        m_menuActionsProvider = m_factory->createActionsProvider(this, true);
        if (m_menuActionsProvider)
            m_menuActionsProvider->setActionSource(m_contact);
    }

    // The layout context is fixed by the add mode at construction; a later setAddMode does not
    // rebuild the menu bar.
    Utils::MenuBarLayout layout(uint(Utils::MenuBar::WindowContext::EContactCard),
                                m_addMode ? Utils::MenuBar::Context::EContactCardAdd
                                          : Utils::MenuBar::Context::EContactCard);
    Utils::MenuBarLayoutFilter::filterLayout(m_configuration, layout);
    Application* application = Application::instance();
    m_menuBarHandler = new Utils::MenuBarHandler(layout, application ? application->getMenuActionProvider() : nullptr,
                                                 m_factory, m_contacts, m_menuActionsProvider,
                                                 textFieldActionsHandler(), this);
    m_menuBarHandler->createActions();
    wireMenuBar();

    // Keeps the title following the contact's name. triggerAddContact moves this connection when
    // the shown contact is replaced.
    if (m_contact)
        CONNECT4(m_contact.data(), SIGNAL(nameChanged()), this, SLOT(setWindowTitle()));
    if (m_contacts) {
        // Closes the card when its contact is removed from the store.
        CONNECT4(m_contacts.data(),
                 SIGNAL(contactRemoved(Orbic::Contacts::IContact&, const Orbic::Contacts::Sources::ISource*)), this,
                 SLOT(onContactRemoved(Orbic::Contacts::IContact&)));
    }
    if (m_actionsProvider) {
        CONNECT4(m_actionsProvider, SIGNAL(actionTriggered(Orbic::Actions::ActionData&, Orbic::Actions::Source&)),
                 this, SLOT(contactActionTriggered(Orbic::Actions::ActionData&, Orbic::Actions::Source&)));
    }

    // A single-shot timer that guards the lookup made while adding.
    m_addSyncTimer = new QTimer(this);
    m_addSyncTimer->setSingleShot(true);
    CONNECT4(m_addSyncTimer, SIGNAL(timeout()), this, SLOT(onAddSyncTimeout()));

    m_ringerModel = new Models::RingerModel(this);
    resize(KCardSize);
}

// The shown contact is deleted only when it is a local copy and the store returns a different
// object for its id. That is the card's own contact that was never added.
ContactCard::~ContactCard()
{
    // A contact of the card's own that was never added goes with the card.
    Orbic::Contacts::IContact* shown = m_contact.data();
    if (shown && m_contacts && m_contacts->getContact(shown->getId()) != shown && shown->isLocalCopy())
        delete shown;
}

// Context properties are set before the QML loads so that its bindings find them. The window is
// positioned whether or not loading succeeded, and the load result is returned.
bool ContactCard::activate()
{
    setContextProperty(QStringLiteral("presenceHelper"), m_factory ? m_factory->getPresenceHelper() : nullptr);
    setContextProperty(QStringLiteral("ringerModel"), m_ringerModel);
    setContextProperty(QStringLiteral("menuBarHandler"), m_menuBarHandler);
    const bool loaded = loadQML(QStringLiteral("qrc:/windows/ContactCard/ContactCard.qml"), true);
    Utils::WindowManager::positionCascadingWindow(this);
    return loaded;
}

void ContactCard::wireMenuBar()
{
    using Utils::MenuBar::ActionId;
    // Only the edit entry is connected through the bool overload of triggered; the other three use
    // the string-based connection.
    if (Utils::Menu::MenuItem* item = m_menuBarHandler->getMenuItem(ActionId::EEditProfile))
        connect(item, QOverload<bool>::of(&Utils::Menu::MenuItem::triggered), this, [this]() { setEditMode(true); });
    if (Utils::Menu::MenuItem* item = m_menuBarHandler->getMenuItem(ActionId::ESaveProfile))
        CONNECT4(item, SIGNAL(triggered()), this, SLOT(saveDetails()));
    if (Utils::Menu::MenuItem* item = m_menuBarHandler->getMenuItem(ActionId::ECancelEdit))
        CONNECT4(item, SIGNAL(triggered()), this, SLOT(cancelEdit()));
    if (Utils::Menu::MenuItem* item = m_menuBarHandler->getMenuItem(ActionId::EImportProfile))
        CONNECT4(item, SIGNAL(triggered()), this, SLOT(importFromDirectory()));
}

// ---- properties -----------------------------------------------------------------------------------------------------

void ContactCard::setAddMode(bool addMode)
{
    if (m_addMode == addMode)
        return;
    m_addMode = addMode;
    setWindowTitle();
    emit addModeChanged();
}

void ContactCard::setEditMode(bool editMode)
{
    if (m_editMode == editMode)
        return;
    m_editMode = editMode;
    emit editModeChanged();
    // Queued, so groupingsChanged is emitted from the event loop after handlers of editModeChanged
    // have run.
    QMetaObject::invokeMethod(this, "groupingsChanged", Qt::QueuedConnection);
}

bool ContactCard::readOnlyMode() const
{
    // Also read-only without a contact, or when the contact's id is 0.
    return (m_contacts && m_contacts->isReadOnlyMode()) || !m_contact || m_contact->getId() == 0;
}

bool ContactCard::xmppEnabled() const
{
    return m_configuration && m_configuration->value(404).toBool();
}

QAbstractItemModel* ContactCard::actionsProvider() const
{
    return m_actionsProvider;
}

QAbstractItemModel* ContactCard::fieldsModel() const
{
    return m_fieldProxyModel;
}

Orbic::Contacts::IContact* ContactCard::contact() const
{
    return m_contact.data();
}

void ContactCard::setSyncingPossible(bool possible)
{
    if (m_syncingPossible == possible)
        return;
    m_syncingPossible = possible;
    emit syncingPossibleChanged();
}

void ContactCard::setImportFromDirectoryPossible(bool possible)
{
    if (m_importFromDirectoryPossible == possible)
        return;
    m_importFromDirectoryPossible = possible;
    emit importFromDirectoryPossibleChanged();
}

int ContactCard::syncTimeout()
{
    return s_syncTimeout;
}

void ContactCard::setSyncTimeout(int milliseconds)
{
    // Affects add-time lookups started afterwards; a timer already running keeps its interval.
    s_syncTimeout = milliseconds;
}

// ---- fields ---------------------------------------------------------------------------------------------------------

QString ContactCard::fieldText(int fieldType) const
{
    const int key = FieldData::propertyKey(fieldType);
    // A key of 0 means the field type has no contact property, so the text is empty and setting it
    // fails.
    if (!m_contact || key == 0)
        return QString();
    return m_contact->getProperty(key).toString();
}

bool ContactCard::isValidFieldText(int fieldType, const QString& text)
{
    if (!isPhoneField(fieldType))
        return true;
    // Accepts digits, +, *, #, parentheses, comma, period, hyphen and space, and also the empty
    // string. For example "+1 (555) 010-0000" passes, while "ext 5" fails.
    static const QRegularExpression dialable(QStringLiteral("^[0-9+*#(),.\\- ]*$"));
    return dialable.match(text).hasMatch();
}

bool ContactCard::setFieldText(int fieldType, const QString& text)
{
    const int key = FieldData::propertyKey(fieldType);
    if (!m_contact || key == 0)
        return false;
    // Normalizes before validating: carriage returns are removed, line feeds become spaces, and
    // the result is cut to 100 characters. For example "a\r\nb" becomes "a b".
    QString value = text;
    value.remove(QLatin1Char('\r'));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value = value.left(KMaximumFieldLength);
    if (!isValidFieldText(fieldType, value)) {
        APP_LOG(3) << "Field " << fieldType << " refuses the text " << value;
        return false;
    }
    // Writing only on a change avoids updating the contact with identical text.
    if (m_contact->getProperty(key).toString() != value)
        m_contact->setField(key, value);
    return true;
}

// ---- title, help, size ----------------------------------------------------------------------------------------------

void ContactCard::setWindowTitle()
{
    // A read-only store suppresses the add title in favour of the name. With neither add mode nor
    // a contact, the title stays as it was.
    if (m_addMode && !(m_contacts && m_contacts->isReadOnlyMode()))
        setWindowTitle2(tr("Add Contact"));
    else if (m_contact)
        setWindowTitle2(m_contact->getName());
}

QSize ContactCard::minimumWindowSize() const
{
    return KCardSize;
}

QString ContactCard::helpContext()
{
    return m_addMode ? QStringLiteral("addContact") : QStringLiteral("editContact");
}

bool ContactCard::event(QEvent* event)
{
    // A language change retranslates the title and reapplies the field order.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle();
        m_fieldProxyModel->setFieldOrder();
    }
    return Window::event(event);
}

// ---- editing --------------------------------------------------------------------------------------------------------

void ContactCard::invokeRoot(const char* function)
{
    QQuickItem* root = rootObject();
    // A missing root or an unknown QML function is logged and ignored.
    if (!root || !QMetaObject::invokeMethod(root, function))
        APP_LOG(4) << "QMetaObject::invokeMethod( rootObject(), \"" << function << "\" )" << " failed";
}

void ContactCard::saveDetails()
{
    invokeRoot("saveDetails");
    // QML saves the edited fields first, and only then does the card leave edit mode.
    setEditMode(false);
}

void ContactCard::cancelEdit()
{
    invokeRoot("editCanceled");
    setEditMode(false);
}

void ContactCard::showMessageBox(QString message, QString title)
{
    Dialogs::MessageWindow::showWarning(title, message, m_factory && m_factory->isWindowAlwaysOnTop(),
                                        QDialogButtonBox::Ok);
}

// ---- adding ---------------------------------------------------------------------------------------------------------

bool ContactCard::automaticImport() const
{
    const QString mode = m_configuration ? m_configuration->value(25).toString() : QString();
    // Only these two configuration values count as automatic import.
    return mode == QLatin1String("automatic") || mode == QLatin1String("automatic-ldap");
}

// Called again after the lookup answers, fails or times out. A first call with syncing possible
// starts a lookup, sets m_syncAttempted and returns. A later call finds m_syncAttempted set,
// triggers the add and closes the card. Without syncing, or when no lookup can start, it adds and
// closes at once. An IM address clash stops every pass.
void ContactCard::addContact()
{
    if (checkIfContactExists())
        return;
    // Under automatic import the card leaves add mode before adding.
    if (automaticImport())
        setAddMode(false);
    if (!m_syncingPossible || m_syncAttempted) {
        triggerAddContact();
        close();
        return;
    }
    m_syncAttempted = true;
    APP_LOG(1) << "Looking up the new contact in the directory before adding it";
    Orbic::Controllers::Search::ContactSyncResult* result =
        m_searchController ? m_searchController->syncContact(m_contact, QList<Orbic::Contacts::Properties::Key>())
                           : nullptr;
    if (!result) {
        triggerAddContact();
        close();
        return;
    }
    CONNECT4(result, SIGNAL(syncDone()), this, SLOT(onSyncDone()));
    // A lookup error re-enters addContact, which, with m_syncAttempted set, adds without directory
    // data.
    CONNECT4(result, SIGNAL(syncError(int, const QString&)), this, SLOT(addContact()));
    // A directory that never answers must not keep the contact from being added.
    m_addSync = result;
    m_addSyncTimer->start(s_syncTimeout);
    // No further lookups are offered while the add-time lookup is pending.
    setSyncingPossible(false);
}

// The pending result is disconnected first, so a late answer cannot run onSyncDone or addContact
// again. The user is then informed, and addContact adds and closes.
void ContactCard::onAddSyncTimeout()
{
    APP_LOG(3) << "The directory gave no answer within " << s_syncTimeout << " ms: adding without its information";
    if (m_addSync)
        disconnect(m_addSync, nullptr, this, nullptr);
    m_addSync = nullptr;
    Dialogs::MessageWindow::showInformation(
        tr("Directory Not Available"),
        tr("The directory did not answer in time. The contact is added without directory information."),
        m_factory && m_factory->isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok, false);
    addContact();
}

void ContactCard::triggerAddContact()
{
    // Stops the add-time timer so that it cannot fire after the add.
    m_addSyncTimer->stop();
    if (m_actionsProvider) {
        if (Orbic::Actions::Action* add = m_actionsProvider->getActionById(Action::AddContact))
            add->trigger();
    }
    Orbic::Contacts::IContact* shown = m_contact.data();
    // If the shown contact was temporary and the store now holds a similar contact, the card
    // switches to the stored one. It moves the title connection and emits contactChanged.
    if (shown && shown->isTemporary() && m_contacts) {
        Orbic::Contacts::IContact* stored = m_contacts->getSimilarContact(shown, false);
        if (stored && stored != shown) {
            // Drops every connection from the temporary contact to the card.
            disconnect(shown, nullptr, this, nullptr);
            m_contact = stored;
            CONNECT4(stored, SIGNAL(nameChanged()), this, SLOT(setWindowTitle()));
            emit contactChanged();
        }
    }
}

void ContactCard::contactActionTriggered(Orbic::Actions::ActionData& action, Orbic::Actions::Source&)
{
    // contactAdded is emitted only for an AddContact action from the card's own provider.
    if (action.getId() == Action::AddContact)
        emit contactAdded();
}

// Returns true when another, non-temporary contact already has the same IM address. An information
// box then names that contact, and for a contact that is not a search result, accepting the box
// clears the address so that another can be entered.
bool ContactCard::checkIfContactExists()
{
    // Without an IM address there is nothing to clash: contacts reached by phone only share the empty address.
    if (!m_contacts || !m_contact || m_contact->getJid().trimmed().isEmpty())
        return false;
    Orbic::Contacts::IContact* found = m_contacts->getContactByJid(m_contact->getJid());
    if (!found || found == m_contact || found->isTemporary())
        return false;
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showInformation(
        tr("Error Adding Contact",
           " ERROR TITLE A contact in your contact list with the same IM Address has been found (%1). Please enter "
           "a different IM Address to add a new contact."),
        tr("A contact in your contact list with the same IM Address has been found (%1). Please enter a different IM "
           "Address to add a new contact.",
           " ERROR DESCRIPTION A contact in your contact list with the same IM Address has been found (%1). Please "
           "enter a different IM Address to add a new contact.")
            .arg(found->getName()),
        m_factory && m_factory->isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok, false);
    if (box && !m_contact->isSearchResult())
        CONNECT4(box, SIGNAL(messageAccepted(bool)), this, SLOT(clearContactJid()));
    return true;
}

void ContactCard::clearContactJid()
{
    if (m_contact)
        m_contact->setJid(QString());
}

// ---- directory --------------------------------------------------------------------------------------------------------

void ContactCard::trySyncing(int fieldType)
{
    // With XMPP enabled, non-IM fields never start a lookup. The IM field starts one only when no
    // clash is found, and the check may show the clash box.
    if (xmppEnabled() && (fieldType != FieldData::JidField || checkIfContactExists()))
        return;
    // Field types missing from s_syncKeys never start a lookup.
    if (!s_syncKeys.contains(fieldType) || !m_searchController || !m_contact)
        return;
    APP_LOG(1) << "Looking up the contact by field " << fieldType;
    if (Orbic::Controllers::Search::ContactSyncResult* result =
            m_searchController->syncContact(m_contact, {s_syncKeys.value(fieldType)}))
        CONNECT4(result, SIGNAL(syncDone()), this, SLOT(onSyncDone()));
}

void ContactCard::onSyncDone()
{
    // sender() tells which lookup answered. Only the add-time one stops the timer and clears
    // m_addSync.
    auto* result = qobject_cast<Orbic::Controllers::Search::ContactSyncResult*>(sender());
    if (!result)
        return;
    if (result == m_addSync) {
        m_addSyncTimer->stop();
        m_addSync = nullptr;
    }
    // Kept even when several matches are found, so a later import dialog uses the last result.
    m_lastMatch = result->getProperties();
    // Several matches: during an add, adding continues without directory data. In add mode before
    // any attempt, the user is told to search by name. In view mode nothing happens.
    if (result->hasMultipleMatches()) {
        if (m_syncAttempted) {
            addContact();
        } else if (m_addMode) {
            Dialogs::MessageWindow::showInformation(
                tr("Multiple Matches Found"),
                tr("Multiple matching contacts were found in the directory. To make sure you import the correct "
                   "information, please search the directory by name and add a contact from the search results."),
                m_factory && m_factory->isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok, false);
        }
        return;
    }
    // One match: automatic import applies the data and, during an add, triggers it. Add mode asks
    // the user, and view mode enables the import entry. Either way no further lookups are offered.
    if (automaticImport()) {
        matchFoundDialogAnswered(true);
        if (m_syncAttempted)
            triggerAddContact();
    } else if (m_addMode) {
        importFromDirectory();
    } else {
        setImportFromDirectoryPossible(true);
    }
    setSyncingPossible(false);
}

void ContactCard::importFromDirectory()
{
    APP_LOG(1) << "showMatchFoundDialog";
    QString title;
    QString text;
    if (m_addMode) {
        title = tr("Match Found");
        // The match stores its values under the property key written as a decimal string.
        const QString first = m_lastMatch.value(QString::number(Orbic::Contacts::Properties::FirstName)).toString();
        const QString last = m_lastMatch.value(QString::number(Orbic::Contacts::Properties::LastName)).toString();
        text = (xmppEnabled()
                    ? tr("A matching contact with the same IM Address was found in the directory. Do you want to "
                         "overwrite this contact's information with the information of %1 %2 from the directory?")
                    : tr("A matching contact with the same contact information was found in the directory. Do you "
                         "want to overwrite this contact's information with the information of %1 %2 from the "
                         "directory?"))
                   .arg(first, last);
    } else {
        title = tr("Import Information");
        text = tr("Do you want to overwrite this contact's information with the information from the directory?");
    }
    // No is the default answer. The Overwrite button is added with the Yes role, and the answer
    // reaches matchFoundDialogAnswered.
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        title, text, m_factory && m_factory->isWindowAlwaysOnTop(), QDialogButtonBox::No, false, false);
    if (!box)
        return;
    box->addButton(tr("Overwrite"), QDialogButtonBox::YesRole, true);
    CONNECT4(box, SIGNAL(accepted(bool, bool)), this, SLOT(matchFoundDialogAnswered(bool)));
}

void ContactCard::matchFoundDialogAnswered(bool accept)
{
    // A refusal during an add resumes adding without directory data; otherwise it does nothing.
    if (!accept) {
        if (m_syncAttempted)
            addContact();
        return;
    }
    if (m_contact)
        m_contact->updateProperties(m_lastMatch, QVariantMap(), false);
    QMetaObject::invokeMethod(this, "groupingsChanged", Qt::QueuedConnection);
}

// ---- deleting ---------------------------------------------------------------------------------------------------------

void ContactCard::deleteContact()
{
    // The user setting defaults to true, so the removal is confirmed unless that setting turns it
    // off.
    const bool confirm = Orbic::Settings(Orbic::Settings::UserSettings)
                             .value(QStringLiteral("settings/confirmations/removeContact"), true)
                             .toBool();
    if (confirm) {
        QString name = m_contact ? m_contact->getName() : QString();
        // Names longer than 30 characters are cut to 30 and followed by "...", so a 40-character
        // name shows its first 30.
        if (name.size() > 30)
            name = name.left(30) + QStringLiteral("...");
        QDialogButtonBox::StandardButton clicked = QDialogButtonBox::NoButton;
        const int result = Dialogs::MessageWindow::question(
            tr("Confirm Deletion"), tr("Are you sure you want to remove %1 from your contact list?").arg(name), true,
            m_factory && m_factory->isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, &clicked,
            QDialogButtonBox::No);
        // Removal needs both an accepted dialog and the Yes button.
        if (result != QDialog::Accepted || clicked != QDialogButtonBox::Yes)
            return;
    }
    if (m_contact && m_contacts)
        m_contacts->removeContact(m_contact);
    close();
}

void ContactCard::onContactRemoved(Orbic::Contacts::IContact& contact)
{
    // The removed contact is compared by address with the one the card shows.
    if (&contact == m_contact.data())
        close();
}

} // namespace QML
