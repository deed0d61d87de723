#pragma once

// Test control of the call tools of a session: the service's call-record mode, the recording state and the sound
// files played into calls. Program code never uses it.
//
// The record holds "Orbic::Controllers::CommunicationSession::parkCall" {session, address},
// "...::callRecordClicked" {session}, "...::callRecordStopClicked" {session} and "...::playFileIntoCall" {session,
// path, the bytes the file held when the playback started (-1: it could not be read)}.

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}

namespace Testing {

class CallToolsDriver
{
public:
    CallToolsDriver() = delete;

    // The service's call-record mode for the session (see CommunicationSession::getCallRecordMode).
    static bool setCallRecordMode(Orbic::Controllers::CommunicationSession* session, int mode);
    // The recording state of the session's call at once (Orbic::MediaEngine::CallBasePtr::RecordingState).
    static bool setRecordingState(Orbic::Controllers::CommunicationSession* session, int state);
    // The server refuses a moderator's command in the session: its participant list announces errorReceived.
    static bool raiseMeetMeError(Orbic::Controllers::CommunicationSession* session, int error);
};

} // namespace Testing
} // namespace Orbic
