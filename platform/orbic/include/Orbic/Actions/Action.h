#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace Orbic {
namespace Actions {

// One user action of the core's action model, known by its id. Providers make them for the ids they offer.
// Scenes read its id and enabled state and trigger it.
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
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Carries the action out (recorded); a disabled action does nothing more.
    Q_INVOKABLE void trigger();
    // Triggering the native action triggers this one for as long as both live. With `followEnabled` the native
    // action is also enabled and disabled with this one.
    void linkQAction(QAction* action, bool followEnabled);

    // Whether the number is one of the ids (None is not an action).
    static bool isValid(int id);
    // The id's name for log lines ("Orbic::Actions::Action::Call"), or its number when it has none.
    static QString enumToString(Orbic::Actions::Action::Id id);
    // Whether the action starts or changes a communication (chat, calls, video, sharing, rooms, e-mail,
    // conference and transfer).
    static bool isCommunicationAction(Orbic::Actions::Action::Id id);

signals:
    void enabledChanged(bool enabled);
    // The action was carried out.
    void triggered();

private:
    Orbic::Actions::Action::Id m_id = None;
    bool m_enabled = true;
};

} // namespace Actions
} // namespace Orbic
