#pragma once

#include <QObject>

class QAction;

namespace Orbic {
namespace Actions {

// One user action of the core's action model, known by its id. Providers make them for the ids they offer.
class Action : public QObject
{
    Q_OBJECT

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
        CallCenter = 32
    };
    Q_ENUM(Id)

    using QObject::QObject;
    explicit Action(Orbic::Actions::Action::Id id, QObject* parent = nullptr);
    ~Action() override;

    Orbic::Actions::Action::Id getId() const { return m_id; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Carries the action out (recorded); a disabled action does nothing more.
    void trigger();
    // Triggering the native action triggers this one for as long as both live. With `followEnabled` the native
    // action is also enabled and disabled with this one.
    void linkQAction(QAction* action, bool followEnabled);

    // Whether the number is one of the ids (None is not an action).
    static bool isValid(int id);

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
