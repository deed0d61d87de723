#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace Orbic {
namespace Actions {
class ActionData;
class Provider;

// One user action of the core's action model, known by its id. Providers make them for the ids their source
// offers; the action follows its source (enabled state, data) and is carried out for it. Scenes read its id and
// enabled state and trigger it.
class Action : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Orbic::Actions::Action::Id id READ getId CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    // Ids travel as plain integers (also unknown ones), hence the fixed underlying type.
    enum Id : int {
        None = 0,
        AnswerCall = 1,
        AnswerCallFromPhone = 2,
        Chat = 3,
        Call = 4,
        CallFromPhone = 5,
        VideoCall = 6,
        StartSharing = 7,
        JoinRoom = 8,
        JoinHangout = 9,
        Email = 11,
        CopyPhoneNumber = 12,
        SetAsFavorite = 13,
        RemoveFromFavorites = 14,
        ViewProfile = 15,
        EditProfile = 16,
        AddContact = 17,
        Subscribe = 18,
        Unsubscribe = 19,
        DeleteContact = 20,
        RetrieveParkedCallHere = 22,
        RetrieveParkedCallOnPhone = 23,
        PullCall = 24,
        TestCall = 25,
        EndAllCalls = 26,
        EndAllChats = 27,
        Conference = 28,
        Transfer = 29,
        CopyGuestJoinLink = 30,
        ResetGuestJoinLink = 31,
        CallCenter = 32,

        // The names scenes compare ids with (`Action.VexaCall` ...); they follow the ids' own names so that an id
        // still reads as its own name.
        VexaCall = CallFromPhone,
        Webcollab = StartSharing,
        VCardContact = ViewProfile
    };
    Q_ENUM(Id)

    // Sending a file is named for the scenes but is no action this core offers.
    enum SceneOnlyId : int { Filetransfer = 10 };
    Q_ENUM(SceneOnlyId)

    using QObject::QObject;
    explicit Action(Orbic::Actions::Action::Id id, QObject* parent = nullptr);
    ~Action() override;

    Orbic::Actions::Action::Id getId() const { return m_id; }
    // Usable now: the source allows it and every enabler registered with its provider lets it through.
    bool isEnabled() const { return m_sourceEnabled && m_enabledByEnablers; }
    // Whether the enablers registered with its provider let it through (true without enablers).
    bool isEnabledByEnablers() const { return m_enabledByEnablers; }
    // Sets what the source allows (the enablers still have their say).
    void setEnabled(bool enabled);
    // The action's data for its source now (sub-actions, the property addressed).
    Orbic::Actions::ActionData getActionData() const;

    // Ties a native action to this one for the rest of both lives: triggering the native action triggers this
    // one (a native action carrying "SUBMENU_ACTION" uses that sub-action), and with `followEnabled` the native
    // action is enabled and disabled with this one.
    void linkQAction(QAction* action, bool followEnabled);

    // Whether the number is one of the ids (None is not an action).
    static bool isValid(int id);
    // The id's name for log lines ("Orbic::Actions::Action::Call"), or its number when it has none.
    static QString enumToString(Orbic::Actions::Action::Id id);
    // Whether the core carries the action out itself (chats, calls, video, sharing, rooms, e-mail, parked and
    // pulled calls, the test call, ending all calls or chats, conference and transfer); the others (copying a
    // number, favourites, profiles, adding, subscribing, deleting) are left to the program.
    static bool isCommunicationAction(Orbic::Actions::Action::Id id);

public slots:
    // Carries the action out for its source: asks for the user's consent first when it would disturb an ongoing
    // call or share (the provider's actionConfirmationRequired), else does it and reports actionTriggered. A
    // disabled action does nothing (logged).
    void trigger();
    // Carries the action out with the given data, without asking for consent.
    void trigger(const Orbic::Actions::ActionData& data);

signals:
    // The enabled state changed (isEnabled()).
    void enabled(bool enabled);
    void enabledChanged(bool enabled);
    // The action was carried out.
    void triggered();

private:
    friend class Orbic::Actions::Provider;

    void setEnabledByEnablers(bool enabled);
    void emitEnabledChange(bool before);
    // The data of the sub-action with the index, or the action's own data for -1 or an index out of range.
    Orbic::Actions::ActionData dataForSubAction(int index) const;
    void triggerWith(Orbic::Actions::ActionData data, bool askConsent);

    Orbic::Actions::Action::Id m_id = None;
    bool m_sourceEnabled = true;
    bool m_enabledByEnablers = true;
};

} // namespace Actions
} // namespace Orbic
