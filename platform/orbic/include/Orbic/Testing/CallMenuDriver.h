#pragma once

// Test control of what a communication's menu reads of its call: how calls may be recorded, the recording state, a
// call whose session was lost. Program code never uses it.
//
// The record holds "Orbic::Controllers::CommunicationSession::callRecordClicked", "...::callRecordStopClicked",
// "...::transferToExecutive", "Orbic::Controllers::CommsSessionController::handleCommsCustomActions" {action,
// originator address, destination address}, "...::pushCallToExecutive" and
// "Orbic::MediaEngine::CallBasePtr::pushToExecutive" {call id}.

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}

namespace Testing {

class CallMenuDriver
{
public:
    static bool setCallRecordMode(Orbic::Controllers::CommunicationSession* session, int mode);
    // The recording state of the session's call (-1 unknown, 0 none, 1 recording, 2 paused): the session announces
    // callRecordingStateChanged().
    static bool setRecordingState(Orbic::Controllers::CommunicationSession* session, int state);
    // The call's signalling session was lost (or came back): the call announces sessionLostChanged().
    static bool setSessionLost(Orbic::Controllers::CommunicationSession* session, bool lost);
    static bool setCallType(Orbic::Controllers::CommunicationSession* session, int type);
};

} // namespace Testing
} // namespace Orbic
