/*
 * Shows a room's settings as dialog controls and writes them back into the server's data form. The
 * constructor fills the controls, from readForm in edit mode or from defaults in create mode.
 * enableCreateIfValidName keeps the create and edit buttons in step with the name and the session
 * state. accepted writes the controls into the form, emits it as a submit form and closes; any
 * other close emits a cancel for the room.
 */
#include "Dialogs/configure_room.h"

#include "ui_configure_room.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/logging.h"

#include <QCloseEvent>
#include <QEvent>

namespace Dialogs {

namespace {

// Field keys of the room configuration form; fields with other keys are neither read nor changed.
const char* const KPublicRoom = "muc#roomconfig_publicroom";
const char* const KPersistentRoom = "muc#roomconfig_persistentroom";
const char* const KPasswordProtectedRoom = "muc#roomconfig_passwordprotectedroom";
const char* const KMembersOnly = "muc#roomconfig_membersonly";
const char* const KMaxHistoryFetch = "muc#maxhistoryfetch";
const char* const KRoomName = "muc#roomconfig_roomname";

// A form value as a boolean: a real boolean, or the texts XEP-0004 uses ("1", "true").
bool formBool(const QVariant& value)
{
    // A boolean is taken as is; anything else is compared as trimmed text, so "1" or "TRUE" give
    // true, and "0", "no" or an empty value give false.
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

ConfigureRoom::ConfigureRoom(const QString& roomJid, const QXmppDataForm& form, bool createMode, int maxHistory,
                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QWidget* parent)
    : Widgets::Window(parent, false, true)
    , m_ui(new Ui::ConfigureRoomDialog)
    , m_roomJid(roomJid)
    , m_form(form)
    , m_createMode(createMode)
    , m_maxHistory(maxHistory)
    , m_forbidden(QStringLiteral("[\f|\n|\r|\t|\v]"), Qt::CaseSensitive)
{
    // Accepts only a name of at least one character with no tab, line or page break, so an empty
    // text is never Acceptable.
    m_nameValidator =
        new QRegExpValidator(QRegExp(QStringLiteral("^[^\f|\n|\r|\t|\v]+$"), Qt::CaseSensitive), this);
    m_members = new Models::Chat::RoomMembersModel(contacts, this);

    m_ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setTitles();

    m_ui->membersList->setModel(m_members);

    CONNECT4(m_ui->createButton, SIGNAL(clicked()), this, SLOT(accepted()));
    CONNECT4(m_ui->editButton, SIGNAL(clicked()), this, SLOT(accepted()));
    CONNECT4(m_ui->cancelButton, SIGNAL(clicked()), this, SLOT(close()));
    CONNECT4(m_ui->removeButton, SIGNAL(clicked()), this, SLOT(removeClicked()));
    // Connected before readForm runs, so checking the private button from the form already enables
    // the member list.
    CONNECT4(m_ui->privateRoomButton, SIGNAL(toggled(bool)), this, SLOT(privateStatusChanged(bool)));

    // A new room starts with history on and no member list; in edit mode readForm sets the
    // controls from the form instead.
    if (m_createMode) {
        m_ui->editButton->hide();
        m_ui->enableHistory->setChecked(true);
        m_ui->membersWidget->hide();
        resize(m_ui->mainLayout->sizeHint());
    } else {
        m_ui->createButton->hide();
        readForm();
    }

    // Sets the buttons once for the starting name; textEdited fires only on user typing, so the
    // setText inside the slot does not call it again.
    enableCreateIfValidName();
    CONNECT4(m_ui->nameEdit, SIGNAL(textEdited(QString)), this, SLOT(enableCreateIfValidName()));
    adjustSize();
}

ConfigureRoom::~ConfigureRoom() = default;

void ConfigureRoom::readForm()
{
    for (const QXmppDataForm::Field& field : m_form.fields()) {
        const QString key = field.key();
        if (key == QLatin1String(KMembersOnly)) {
            if (formBool(field.value()))
                m_ui->privateRoomButton->setChecked(true);
            else
                m_ui->publicRoomButton->setChecked(true);
        } else if (key == QLatin1String(KMaxHistoryFetch)) {
            // A fetch count above zero means history is on: "20" checks the box, while "0" or a
            // non-number unchecks it.
            m_ui->enableHistory->setChecked(field.value().toString().trimmed().toInt() > 0);
        } else if (key == QLatin1String(KRoomName)) {
            // A name from the server is shown as text, within the field's own limit; one in several lines (a
            // list) reads as one line.
            const QVariant value = field.value();
            m_ui->nameEdit->setText(value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(' '))
                                                                         : value.toString());
        }
    }
}

void ConfigureRoom::setTitles()
{
    // With zero or less the tooltip is left as it is.
    if (m_maxHistory > 0) {
        m_ui->enableHistory->setToolTip(
            tr("If you enable the history anyone joining this room will see the last %1 messages sent").arg(m_maxHistory));
    }
    setTitle(m_createMode ? tr("Create Room") : tr("Edit Room"));
}

void ConfigureRoom::setMembers(const QStringList& jids)
{
    m_members->addMembers(jids);
}

QString ConfigureRoom::helpContext()
{
    return m_createMode ? QStringLiteral("createRoom") : QStringLiteral("editRoom");
}

void ConfigureRoom::enableCreateIfValidName()
{
    // Control characters typed or pasted become spaces, so "Team\nChat" becomes "Team Chat". The
    // text is set back only when something changed, keeping the cursor where it was, since setText
    // moves it to the end.
    QString text = m_ui->nameEdit->text();
    const QString original = text;
    text.replace(m_forbidden, QStringLiteral(" "));
    if (text != original) {
        const int cursor = m_ui->nameEdit->cursorPosition();
        m_ui->nameEdit->setText(text);
        m_ui->nameEdit->setCursorPosition(cursor);
    }
    QString trimmed = text.trimmed();
    int position = 0;
    // The trimmed text is checked, so a name of only spaces leaves both buttons off. Create also
    // needs a ready session; edit does not.
    const bool valid = m_nameValidator->validate(trimmed, position) == QValidator::Acceptable;
    m_ui->createButton->setEnabled(valid && m_sessionReady);
    m_ui->editButton->setEnabled(valid);
}

void ConfigureRoom::onXmppSessionStateChanged(const Orbic::Sessions::SubSession* session,
                                              Orbic::Sessions::SubSession::State state)
{
    Q_UNUSED(session)
    if (state == Orbic::Sessions::SubSession::Connected)
        enableCreate();
    else
        disableCreate();
}

void ConfigureRoom::enableCreate()
{
    m_sessionReady = true;
    // Re-checks the name, so create comes back only for a valid one.
    enableCreateIfValidName();
}

void ConfigureRoom::disableCreate()
{
    m_sessionReady = false;
    m_ui->createButton->setEnabled(false);
}

void ConfigureRoom::privateStatusChanged(bool isPrivate)
{
    if (m_createMode)
        return;
    m_ui->membersWidget->setEnabled(isPrivate);
    // A public room shows no members: the list loses its model until private is chosen again.
    m_ui->membersList->setModel(isPrivate ? m_members : nullptr);
}

void ConfigureRoom::removeClicked()
{
    // The ids are taken before the checked rows leave the model.
    const QStringList jids = m_members->checkedMemberIds();
    emit removeParticipants(m_roomJid, jids);
    m_members->removeCheckedMembers();
}

void ConfigureRoom::accepted()
{
    // Marks the close that follows as an accept, so closeEvent emits no cancel.
    m_accepting = true;
    const bool isPrivate = m_ui->privateRoomButton->isChecked();
    bool wasMembersOnly = false;
    for (QXmppDataForm::Field& field : m_form.fields()) {
        const QString key = field.key();
        // Every submitted form asks for a public, persistent room without a password, whatever the
        // form held.
        if (key == QLatin1String(KPublicRoom) || key == QLatin1String(KPersistentRoom)) {
            field.setValue(true);
        } else if (key == QLatin1String(KPasswordProtectedRoom)) {
            field.setValue(false);
        } else if (key == QLatin1String(KMembersOnly)) {
            // The old members-only value is read before it is overwritten, to tell whether the
            // room has just become private.
            wasMembersOnly = formBool(field.value());
            field.setValue(isPrivate);
        } else if (key == QLatin1String(KMaxHistoryFetch)) {
            // History on sends the full count given to the constructor; off sends 0.
            field.setValue(m_ui->enableHistory->isChecked() ? m_maxHistory : 0);
        } else if (key == QLatin1String(KRoomName)) {
            field.setValue(m_ui->nameEdit->text().trimmed());
        }
    }
    m_form.setType(QXmppDataForm::Submit);
    emit roomConfigAccepted(m_roomJid, m_form, m_createMode);
    // Only an existing room changed from open to members-only gets the notice to re-invite.
    if (!m_createMode && !wasMembersOnly && isPrivate) {
        MessageWindow::showInformation(tr("Room Changed to Private Room"),
                                       tr("Chat room changed to private room, re-invite members to chat room."), false,
                                       0, QDialogButtonBox::Ok, false, nullptr);
    }
    close();
}

void ConfigureRoom::closeEvent(QCloseEvent* event)
{
    // The cancel button, the title bar and any other close all end here.
    if (!m_accepting)
        emit roomConfigCanceled(m_roomJid);
    Widgets::Window::closeEvent(event);
}

void ConfigureRoom::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi restores the form's texts, so the title and the history tooltip are set
        // again.
        m_ui->retranslateUi(this);
        setTitles();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
