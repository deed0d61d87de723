// The tools on a running call as the simulated provider carries them out: participants in name order, parking,
// recording and sound files played into the call (each request recorded and answered later, on the GUI thread),
// and the files a session accepts for sending.

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/CommsSessionParticipantsSort.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CallToolsDriver.h>

#include "callengine.h"
#include "simulator.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace Orbic {

namespace {

// Wraps the object as a QVariant holding a QObject*, so each request the simulator records carries
// the object that made it as its first argument.
QVariant self(QObject* object)
{
    return QVariant::fromValue<QObject*>(object);
}

// A call counts as up only when it exists and is in a call or in one of the three hold states. No
// call, or any other state, counts as down.
bool callIsUp(const MediaEngine::Call& call)
{
    if (!call)
        return false;
    const int state = call->getCallState();
    return state == MediaEngine::CallBasePtr::InACall || state == MediaEngine::CallBasePtr::OnHold
        || state == MediaEngine::CallBasePtr::OnHoldByPeer || state == MediaEngine::CallBasePtr::OnHoldBoth;
}

} // namespace

namespace Models {

namespace {

// The key falls back step by step. No participant gives an empty key. No contact gives the
// participant's name. A contact with neither first nor last name gives the contact's name.
// Otherwise the key joins the two names with '\x01', last name first when sorting by last name.
// '\x01' sorts below every printable character, so "Ann" + '\x01' + "Lee" comes before "Anna" +
// '\x01' + "Bell": at the fourth character, '\x01' is less than 'a'.
QString sortKey(const Data::CommsSessionParticipant* participant, Helper::PrimarySortField field)
{
    if (!participant)
        return QString();
    const Contacts::IContact* contact = participant->getContact();
    if (!contact)
        return participant->getName();
    const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
    const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
    if (first.isEmpty() && last.isEmpty())
        return contact->getName();
    return field == Helper::LastName ? last + QLatin1Char('\x01') + first : first + QLatin1Char('\x01') + last;
}

} // namespace

// The proxy starts from the primary sort field in effect when it is built; changePrimarySortField
// moves it to another.
CommsSessionParticipantsSort::CommsSessionParticipantsSort(QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_field(Helper::getPrimarySortField())
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // With dynamic sorting, rows re-sort by themselves when the source data changes, not only when
    // invalidate runs.
    setDynamicSortFilter(true);
}

CommsSessionParticipantsSort::~CommsSessionParticipantsSort() = default;

void CommsSessionParticipantsSort::changePrimarySortField(Helper::PrimarySortField field)
{
    // Setting the field it already has does nothing, so no needless re-sort happens.
    if (m_field == field)
        return;
    m_field = field;
    invalidate();
}

// The own participant always sorts first. The others sort by the case-insensitive name key. The id
// breaks ties, so two participants with equal names still get a fixed order. A row without a
// participant counts as not own, with an empty key and an empty id.
bool CommsSessionParticipantsSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* a = qobject_cast<const Data::CommsSessionParticipant*>(left.data(ParticipantRole).value<QObject*>());
    const auto* b = qobject_cast<const Data::CommsSessionParticipant*>(right.data(ParticipantRole).value<QObject*>());
    const bool ownA = a && a->isOwnParticipant();
    const bool ownB = b && b->isOwnParticipant();
    if (ownA != ownB)
        return ownA;
    const int order = QString::compare(sortKey(a, m_field), sortKey(b, m_field), Qt::CaseInsensitive);
    if (order != 0)
        return order < 0;
    return (a ? a->getId() : QString()) < (b ? b->getId() : QString());
}

VuDevo::MeetMeVexaActionsHandler* CommsSessionParticipants::getMeetMeVexaActionsHandler() const
{
    // Only a parent that is a CommunicationSession yields a handler; any other parent yields null.
    const auto* session = qobject_cast<const Controllers::CommunicationSession*>(parent());
    return session ? session->meetMeVexaActionsHandler() : nullptr;
}

} // namespace Models

namespace MediaEngine {

void CallBasePtr::setRecordingState(int state)
{
    // The signal fires only on a real change, so setting the same state twice notifies nobody.
    if (m_recordingState == state)
        return;
    m_recordingState = state;
    emit recordingStateChanged();
}

} // namespace MediaEngine

namespace Controllers {

// --- files ---------------------------------------------------------------------------------------------------------

bool FtController::isAcceptedFile(const QString& path) const
{
    // A file is accepted when there is no session manager or configuration, or when the name has
    // no suffix.
    const Sessions::SessionManagerBase* manager = qobject_cast<Sessions::SessionManagerBase*>(parent());
    const Configuration::Config* config = manager ? manager->configuration() : nullptr;
    const QString suffix = QFileInfo(path).suffix();
    if (!config || suffix.isEmpty())
        return true;
    // Configuration 202 lists the forbidden extensions. Each entry is trimmed and loses one
    // leading dot, then is compared case-insensitively with the suffix after the last dot. For
    // example, " .EXE " rejects "report.exe", and an entry "gz" rejects "a.tar.gz". Entries that
    // end up empty are ignored.
    const QStringList forbidden = config->value(202).toStringList();
    for (const QString& extension : forbidden) {
        QString bare = extension.trimmed();
        if (bare.startsWith(QLatin1Char('.')))
            bare.remove(0, 1);
        if (!bare.isEmpty() && bare.compare(suffix, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

// --- call tools ------------------------------------------------------------------------------------------------------

void CommunicationSession::parkCall(const QString& address)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::parkCall"),
                                         {self(this), address});
    // The state of the call is checked when the answer comes, not when the request is made. A call
    // that went down in between makes the park fail.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, address]() {
        if (!callIsUp(m_call)) {
            emit callParkFailed(address);
            return;
        }
        // The engine's call is ended first, then the session drops it, and only then is the park
        // announced.
        Detail::CallEngine::end(m_call.Ptr());
        dropCall();
        emit callParked(address);
    });
}

void CommunicationSession::callRecordClicked()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::callRecordClicked"),
                                         {self(this)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // The answer does nothing, and sends no signal, unless the call is in a call (not on hold)
        // and the record mode is 3, 4 or 5.
        if (!m_call || m_call->getCallState() != MediaEngine::CallBasePtr::InACall || m_callRecordMode < 3
            || m_callRecordMode > 5)
            return;
        // Recording goes on and pauses in turn; a call that was not recorded yet starts.
        const int now = m_call->getCallRecordingState();
        // Recording becomes paused; paused or not yet recorded becomes recording.
        m_call->setRecordingState(now == MediaEngine::CallBasePtr::CRS_RECORDING ? MediaEngine::CallBasePtr::CRS_PAUSED
                                                                                  : MediaEngine::CallBasePtr::CRS_RECORDING);
        emit callRecordingStateChanged();
    });
}

void CommunicationSession::callRecordStopClicked()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::callRecordStopClicked"), {self(this)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // Stopping applies only in record mode 5; in any other mode the answer is ignored.
        if (!m_call || m_callRecordMode != 5)
            return;
        const int before = m_call->getCallRecordingState();
        m_call->setRecordingState(MediaEngine::CallBasePtr::CRS_NONE);
        // Stopping a call that was not being recorded changes nothing and sends no signal.
        if (before != MediaEngine::CallBasePtr::CRS_NONE)
            emit callRecordingStateChanged();
    });
}

void CommunicationSession::playFileIntoCall(const QString& path)
{
    // The engine reads the file as the playback starts: what it finds then is what the other side hears.
    QFile file(path);
    // The size is taken when the request is made: -1 when the file cannot be opened. Nothing is
    // scheduled, so no answer follows.
    const qint64 bytes = file.open(QIODevice::ReadOnly) ? file.size() : -1;
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::playFileIntoCall"),
                                         {self(this), path, bytes});
}

} // namespace Controllers

namespace Testing {

bool CallToolsDriver::setCallRecordMode(Controllers::CommunicationSession* session, int mode)
{
    if (!session)
        return false;
    // The mode is set and announced only when it differs; false is returned only for a null
    // session.
    if (session->m_callRecordMode != mode) {
        session->m_callRecordMode = mode;
        emit session->callRecordModeChanged();
    }
    return true;
}

bool CallToolsDriver::setRecordingState(Controllers::CommunicationSession* session, int state)
{
    // False when there is no session or no call. The signal fires only when the state really
    // changed.
    if (!session || !session->m_call)
        return false;
    const int before = session->m_call->getCallRecordingState();
    session->m_call->setRecordingState(state);
    if (before != state)
        emit session->callRecordingStateChanged();
    return true;
}

bool CallToolsDriver::raiseMeetMeError(Controllers::CommunicationSession* session, int error)
{
    // Fails without a session or without its participants model; the number is passed on as a
    // MeetMe error type unchecked.
    Models::CommsSessionParticipants* participants = session ? session->getParticipants() : nullptr;
    if (!participants)
        return false;
    emit participants->errorReceived(VuDevo::MeetMeErrorType(error));
    return true;
}

} // namespace Testing

} // namespace Orbic
