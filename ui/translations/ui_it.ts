<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>About</name>
    <message>
        <source>All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components used under the GNU Lesser General Public License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components used under BSD-style licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components under their own licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActiveCommunications</name>
    <message>
        <source>Active Communications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Initialization error</source>
        <comment>ERROR TITLE for Unable to initialize login window!</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to initialize login window!</source>
        <comment>ERROR DESCRIPTION Unable to initialize login window!</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization Error</source>
        <comment>ERROR TITLE for Initialization of the application failed!</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization of the application failed!</source>
        <comment>ERROR DESCRIPTION Initialization of the application failed!</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E911 Disclosure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Do not use your soft phone to dial 911 except from your registered physical location. Use at a location other than the registered physical location may route 911 calls to an incorrect 911 dispatch center, potentially delaying or preventing emergency services. It is recommended that you maintain alternative access to 911 services.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client was unable to display any content. The client will logout. Please sign in again and if the problem persists contact your system administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client was unable to display any content. The client will exit. Restart the client and if the problem persists contact your system administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to Show Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <comment>ERROR TITLE for Client is unable to connect to the server. Check your internet connection. If the problem persists please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client is unable to connect to the server. Check your internet connection. If the problem persists please contact your service provider.</source>
        <comment>ERROR DESCRIPTION Client is unable to connect to the server. Check your internet connection. If the problem persists please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid User</source>
        <comment>ERROR TITLE for Authentication failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication failed</source>
        <comment>ERROR DESCRIPTION Authentication failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <comment>ERROR TITLE for Connection to server failed. Try again later. If the problem persists please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to server failed. Try again later. If the problem persists please contact your service provider.</source>
        <comment>ERROR DESCRIPTION Connection to server failed. Try again later. If the problem persists please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Failed</source>
        <comment>ERROR TITLE for Configuration error, please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration error, please contact your service provider.</source>
        <comment>ERROR DESCRIPTION Configuration error, please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed Out</source>
        <comment>ERROR TITLE for You have been signed out. Either your login information has changed or there was a server error. Sign in again, or contact your service provider if the problem persists.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been signed out. Either your login information has changed or there was a server error. Sign in again, or contact your service provider if the problem persists.</source>
        <comment>ERROR DESCRIPTION You have been signed out. Either your login information has changed or there was a server error. Sign in again, or contact your service provider if the problem persists.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forced Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been signed out due to signing in from another %1 client.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Connectivity</source>
        <comment>%1 is HTTP or HTTPS</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secured %1 proxy was detected during %1 connectivity test. Ask system administrator for valid credentials in order to access the network. If credentials are not provided, some of the application&apos;s features may be unavailable.</source>
        <comment>%1 is HTTP or HTTPS</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Mandatory Version Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New mandatory version available. You have to update in order to continue using the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Version Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available, would you like to upgrade now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available and must be installed to proceed. Select OK to shut down %1 and download the new version. After the download is complete, please install the new version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Downloading New Version</source>
        <comment>ERROR TITLE for Failed to launch default web browser with the following address: %1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch default web browser with the following address: %1</source>
        <comment>ERROR DESCRIPTION Failed to launch default web browser with the following address: %1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder %1 is a file, not a folder. Move or rename the file and start the program again.</source>
        <comment>ERROR DESCRIPTION the data folder is a file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder %1 cannot be created.</source>
        <comment>ERROR DESCRIPTION the data folder cannot be created</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written.</source>
        <comment>ERROR DESCRIPTION the data folder cannot be written</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s data folder is %1.</source>
        <comment>ERROR DESCRIPTION the data folder of a failed start</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings File Damaged</source>
        <comment>ERROR TITLE for the settings file could not be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings file could not be read completely. A copy of it as it was is kept as %1; the program goes on with the settings that could be read and the defaults for the rest.</source>
        <comment>ERROR DESCRIPTION the settings file could not be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored Accounts Damaged</source>
        <comment>ERROR TITLE for the stored accounts could not be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored accounts and passwords could not be read. The file is kept as %1, and a new one is started: sign in again to store your account.</source>
        <comment>ERROR DESCRIPTION the stored accounts could not be read</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoAcceptanceCounter</name>
    <message>
        <source>Auto-accepted in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlfDelegate</name>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is calling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallAnswerButtons</name>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer with Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer with audio only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallAnswerNotification</name>
    <message>
        <source>Group Call (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executive Call (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallControls</name>
    <message>
        <source>Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallTargetPanel</name>
    <message>
        <source>Add to the Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer the Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Park the Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Park</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number to park at, or empty for your own line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name or number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contact matches. Use the number as typed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallToolsBar</name>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Park</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Rec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Rec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Rec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Your microphone is muted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatNotification</name>
    <message>
        <source>Vu Devo (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Chat (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming file transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatWidget</name>
    <message>
        <source>File: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatroomPassword</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommsFooter</name>
    <message>
        <source>1 new message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 new messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Own Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Own Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommsNotices</name>
    <message>
        <source>%1 is calling you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are invited to view a shared screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A screen share invitation is waiting for this communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is not connected: messages cannot be sent now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommunicationNotification</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommunicationsWindow</name>
    <message>
        <source>Screen sharing is on in this communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the shared screen...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceRoomApp</name>
    <message>
        <source>This room is not configured correctly. Please contact your administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room calendar cannot be reached: its sign-in has failed. Please contact your administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not join &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meetings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In a call with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready for your meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join a meeting from the list or dial a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceRoomAppWindow</name>
    <message>
        <source>Application is unable to connect to the server. Check your internet connection. If the problem persists please contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to sign in because of an authentication issue. Please contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to server failed. Try again later. If the problem persists please contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration error, please contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigureRoomDialog</name>
    <message>
        <source>Edit Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove participants from room:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmRediVavezodedWindowClose</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always ask before closing the RediVavezoded window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmRoomDeletion</name>
    <message>
        <source>Delete Room?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always ask before deleting room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectorList</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactCard</name>
    <message>
        <source>New Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import The Directory Information to Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactCardField</name>
    <message>
        <source>A phone number takes digits, spaces and + * # ( ) , . - only.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactMouseOver</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pending chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moderator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::ConfigureRoom</name>
    <message>
        <source>If you enable the history anyone joining this room will see the last %1 messages sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Changed to Private Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat room changed to private room, re-invite members to chat room.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::DeleteRoomDialog</name>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::LocationPublish</name>
    <message>
        <source>No Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggested times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Computer time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Automatic time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Last used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location to be published: %1  %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use automatic location: %1  %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::MessageWindow</name>
    <message>
        <source>Never ask again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::PasswordChangeNotification</name>
    <message>
        <source>Password update failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending request, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password update failed. Please check your network connection.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password has been changed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Code:</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::RediVavezodedCloseDialog</name>
    <message>
        <source>By closing this window, you will no longer be able to receive team call status updates. To open the window again, go to Preferences &gt; Redi Vavezoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to close the window?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs::SimpleCredentialsDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialpadView</name>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayDelegate</name>
    <message>
        <source>Display %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorInfo</name>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EulaPage</name>
    <message>
        <source>Please read the following license agreement carefully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EULA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit %1 Setup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDropArea</name>
    <message>
        <source>Drop files to send them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File to Send...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlintShareSelector</name>
    <message>
        <source>Owner has disabled sharing for participants. Sharing is view only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Display or Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestNotification</name>
    <message>
        <source>%1 (guest) requests to join your room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voicemail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New voice message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftPaneWebButton</name>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocationPublishDialog</name>
    <message>
        <source>My Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your location is automatically determined when a location change is detected. You can choose to publish the automatically determined location or manually set the location description and time zone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use auto location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use manual location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust for Daylight Savings Time (DST)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always ask before publishing new location information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location to be published: HELSINKI, FINLAND 15:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>Remember password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter login URL to access client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching Proxy Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing In...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing Out...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contacts online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a name or number to search the directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaEngineConfigurator</name>
    <message>
        <source>My Recording Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>No more meetings today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::Chat::ChatInfoModel</name>
    <message>
        <source>In chat: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 joined chat. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 requested to join your room, and was declined. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left the room. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was dismissed. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left chat. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is requesting to join your room. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 joined your room. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 joined Desktop Share. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left Desktop Share. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your share will close in %1 minute(s) due to inactivity unless you continue using the share before that.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your share was closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stopped share. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 started share. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag and drop contacts from the contact list to add them as participants to this chat.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::Chat::MessageModel</name>
    <message>
        <source>Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is typing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are typing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 tried to send a type of file that you are not allowed to receive.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You tried to send a file %1 that is being used by someone else.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received file %1 appears to be corrupted.</source>
        <comment>WARNING</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of selected file(s) is not allowed to be sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::ConfRoomErrorInfoModel</name>
    <message>
        <source>All network-based features are unavailable. Check your network connection. If the problem persists, contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls are currently unavailable. If the problem persists, contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is currently unavailable. If the problem persists, contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls and chat are currently unavailable. If the problem persists, contact your administrator.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::ErrorInfoModel</name>
    <message>
        <source>Network connection lost</source>
        <comment>ERROR TITLE for All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls unavailable</source>
        <comment>ERROR TITLE for Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat unavailable</source>
        <comment>ERROR TITLE for Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some events are unavailable</source>
        <comment>ERROR TITLE for Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call from phone unavailable</source>
        <comment>ERROR TITLE for Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error retrieving history</source>
        <comment>ERROR TITLE for Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.</source>
        <comment>ERROR DESCRIPTION Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop share unavailable</source>
        <comment>ERROR TITLE for Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.</source>
        <comment>ERROR DESCRIPTION Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop share credential error</source>
        <comment>ERROR TITLE for Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</source>
        <comment>ERROR DESCRIPTION Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop share credential error</source>
        <comment>ERROR TITLE for Your Desktop Share credentials seem to be unavailable or invalid.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Desktop Share credentials seem to be unavailable or invalid.</source>
        <comment>ERROR DESCRIPTION Your Desktop Share credentials seem to be unavailable or invalid.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corporate directory credential error</source>
        <comment>ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</source>
        <comment>ERROR DESCRIPTION Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook not detected</source>
        <comment>ERROR TITLE for There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.</source>
        <comment>ERROR DESCRIPTION There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency calls unavailable</source>
        <comment>ERROR TITLE for Emergency calls are not supported. Please use another phone.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency calls are not supported. Please use another phone.</source>
        <comment>ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact list version mismatch</source>
        <comment>ERROR TITLE for Contact list version mismatch - contact list is read only.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact list version mismatch - contact list is read only.</source>
        <comment>ERROR DESCRIPTION Contact list version mismatch - contact list is read only.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new communications allowed</source>
        <comment>ERROR TITLE for The maximum amount of communication windows has been reached. Please close some to open new ones.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum amount of communication windows has been reached. Please close some to open new ones.</source>
        <comment>ERROR DESCRIPTION The maximum amount of communication windows has been reached. Please close some to open new ones.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password has expired</source>
        <comment>WARNING</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password expires soon</source>
        <comment>WARNING</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corporate Directory (LDAP) Error</source>
        <comment>ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::LeftPaneButtonsModel</name>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::RingerModel</name>
    <message>
        <source>Select other...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use default ring signal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Models::TimeLineTabsModel</name>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VoiceMail</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OwnPresence</name>
    <message>
        <source>Presence disabled due to connectivity issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParticipantsPane</name>
    <message>
        <source>Participants (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the chat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresenceRequestDialog</name>
    <message>
        <source>The following users want to share presence information with you:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following user wants to share presence information with you:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Providers::DefaultCallActionProvider</name>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call from Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialing Service</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Providers::Factory</name>
    <message>
        <source>Outlook integration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have Outlook installed on your computer, you can allow the client to search your Outlook contacts and observe calendar events. To do this you need to allow %1 to access the information in Outlook.

You can change these settings later through Preferences in the General tab.
Allow? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initiating group communication failed. You cannot select more than %1 contacts to start a group communication with. Check your selection and try again.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add contacts to the communication. You cannot add more than %1 contacts to your group communication. Check your selection and try again.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add contacts to the communication. You cannot add any more contacts to your group communication.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding maximum limit.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <comment>ERROR TITLE for GENERIC ERROR when adding participants to group communication and exceeding maximum limit.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 from your contact list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting a call will put ongoing call on hold. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected to start multiple shares. By selecting Yes you will stream your desktop in multiple communications. Note that ending one sharing session will not end all sharing session. Each session needs to be closed individually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting a share will end ongoing share. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 group from your list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Providers::MenuActionProvider</name>
    <message>
        <source>&amp;About %1</source>
        <comment>In File/ and application_name/ menus, %1 is the application name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Ce&amp;nter</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retrieve Parked Call</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With %1</source>
        <comment>In ../Retrieve Parked Call/ menu, %1 is the application name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With Phone</source>
        <comment>In ../Retrieve Parked Call/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pull Call</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by First Name</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by Last Name</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Offline Contacts</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Profile Photos</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Status</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sign Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>In Help/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Emergency Address</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Guest Join Link</source>
        <comment>In ../Vu Devo Invitations/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset Guest Join Link</source>
        <comment>In ../Vu Devo Invitations/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test Call</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieve Parked Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort Contacts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Providers::MenuActionProviderWin</name>
    <message>
        <source>Sort Contacts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::About</name>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::BlfWindow</name>
    <message>
        <source>Redi Vavezoded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::CommunicationsWindow</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing this window will end the communication (stop any sharing and end any call). In some configurations closing this window will end the communication for all participants.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing this window will end the communication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ending Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Sending Message</source>
        <comment>ERROR TITLE for Your message could not be sent due to a network issue. Because of this some chat messages might not be visible in the history.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your message could not be sent due to a network issue. Because of this some chat messages might not be visible in the history.</source>
        <comment>ERROR DESCRIPTION Your message could not be sent due to a network issue. Because of this some chat messages might not be visible in the history.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismissed from Chat and Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismissed from Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been dismissed from chat and share by %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been dismissed from chat by %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismissed from Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been dismissed from share.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Not Transferred</source>
        <comment>ERROR TITLE for The call ended before it could be transferred.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call ended before it could be transferred.</source>
        <comment>ERROR DESCRIPTION The call ended before it could be transferred.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Not Transferred</source>
        <comment>ERROR TITLE for The other party hung up. The call was not transferred.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other party hung up. The call was not transferred.</source>
        <comment>ERROR DESCRIPTION The other party hung up. The call was not transferred.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Not Parked</source>
        <comment>ERROR TITLE for The call ended before it could be parked.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call ended before it could be parked.</source>
        <comment>ERROR DESCRIPTION The call ended before it could be parked.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss participant failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock conference failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock conference failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute participant failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute participant failed</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (a folder)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (too large)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files Not Sent</source>
        <comment>ERROR TITLE for These files cannot be sent:</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files cannot be sent:

%1</source>
        <comment>ERROR DESCRIPTION These files cannot be sent:</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File to Send...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.wav *.amr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Not Played</source>
        <comment>ERROR TITLE for The file cannot be played into the call.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be played into the call: %1</source>
        <comment>ERROR DESCRIPTION The file cannot be played into the call.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Type Not Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Following file types are not allowed

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::ConferenceRoomAppWindow</name>
    <message>
        <source>Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participant PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pc</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::ConnectorNotification</name>
    <message>
        <source>New Add-ins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::ContactCard</name>
    <message>
        <source>Add Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The directory did not answer in time. The contact is added without directory information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Adding Contact</source>
        <comment> ERROR TITLE A contact in your contact list with the same IM Address has been found (%1). Please enter a different IM Address to add a new contact.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A contact in your contact list with the same IM Address has been found (%1). Please enter a different IM Address to add a new contact.</source>
        <comment> ERROR DESCRIPTION A contact in your contact list with the same IM Address has been found (%1). Please enter a different IM Address to add a new contact.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Matches Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple matching contacts were found in the directory. To make sure you import the correct information, please search the directory by name and add a contact from the search results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A matching contact with the same IM Address was found in the directory. Do you want to overwrite this contact&apos;s information with the information of %1 %2 from the directory?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A matching contact with the same contact information was found in the directory. Do you want to overwrite this contact&apos;s information with the information of %1 %2 from the directory?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to overwrite this contact&apos;s information with the information from the directory?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 from your contact list?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::EulaDialog</name>
    <message>
        <source>End User License Agreement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::GlintShareSelector</name>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::LoginWindow</name>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid User Name</source>
        <comment>ERROR TITLE for The user name is too long. Enter at most 256 characters.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name is too long. Enter at most 256 characters.</source>
        <comment>ERROR DESCRIPTION The user name is too long. Enter at most 256 characters.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::MainWindow</name>
    <message>
        <source>Contact Already Exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This person is already in your contact list under display name %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1 from your contact list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected contacts from your contact list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this message?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete these messages?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::PresenceRequestDialog</name>
    <message>
        <source>Presence Request</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::QmlHelper</name>
    <message>
        <source>%1 %2</source>
        <comment>Date and time</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QML::ShareControlPanel</name>
    <message>
        <source>Share Controls</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Display Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IM Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial-in Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collaboration Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name (Furigana)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name (Furigana)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yahoo ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corporate Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomDialpad</name>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video call</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomSearch</name>
    <message>
        <source>Search the directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matches found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomsView</name>
    <message>
        <source>No chat rooms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Search or dial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matches found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionDebugWindow</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sessions: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CurrentHost: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCallForwarding</name>
    <message>
        <source>Set number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of rings before forwarding</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCorvaneAnywhereLocation</name>
    <message>
        <source>Add number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don’t Divert (e.g. Forward) Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCredentials</name>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsErrorLabel</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsProxySelection</name>
    <message>
        <source>No proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use system proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use client proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Proxy Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure Web Proxy Server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsSimultaneousRingDetail</name>
    <message>
        <source>Set number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer confirmation required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareControlPanel</name>
    <message>
        <source>Sharing Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select What to Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute Microphone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareSelectorTooltip</name>
    <message>
        <source>Loading Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be shared because the application window is minimized or not compatible with application share. Try to expand the application window or select display to share.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be shared because the application window is minimized, not compatible with application share or Aero is disabled on your Windows 7. Try to expand the application window, select display to share or enable Aero.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFieldMenu</name>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Actions::CommunicationsWindowMenuActions</name>
    <message>
        <source>End communications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un&amp;hold Call</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hold Call</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <comment>In ../Transfer To/ and ../Conference With/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Park Call</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Recording</source>
        <comment>In ../Call Recording/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause Recording</source>
        <comment>In ../Call Recording/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;esume Recording</source>
        <comment>In ../Call Recording/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop &amp;Recording</source>
        <comment>In ../Call Recording/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide My Video</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show My Video</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Chat History</source>
        <comment>In Communication/any_communication/ and Conversations/any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Removal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the chat history?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Participant Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Communications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Actions::ParticipantMenuActions</name>
    <message>
        <source>Promote to Moderator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demote from Moderator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Group Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock Audio Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Audio Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss All from Chat and Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss from Chat and Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss All from Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss from Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participant Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The participant is no longer in this communication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Vu Devo Invitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Vu Devo Invitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ActionsHelper</name>
    <message>
        <source>Answer Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer Call from Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Call from Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call from Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Hangout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Phone Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsubscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End All Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End All Chats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Work</source>
        <comment>%1 is the hotkey location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Mobile</source>
        <comment>%1 is the hotkey location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Personal</source>
        <comment>%1 is the hotkey location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Extension</source>
        <comment>%1 is the hotkey location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Conference</source>
        <comment>%1 is the hotkey location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Last</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ActiveCommsDragDropHandler</name>
    <message>
        <source>Transfer or Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to transfer %1 to %2 or start a conference?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 to %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chat room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>conference call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a chat room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start a conference call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to transfer %1 to %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::BlfContactsDragDropHandler</name>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to transfer %1 to %2?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::CallSettingsToolbarHelper</name>
    <message>
        <source>Do Not Disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forwarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forward Always</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forward Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forward Not Reachable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forward No Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Office</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Anywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simultaneous Ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block My Caller ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ChatRoomActions</name>
    <message>
        <source>Join Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Room</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::CommunicationSessionUiHelper</name>
    <message>
        <source>%1&apos;s Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Owner)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Communications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer Call: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieve Parked Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pull Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharing Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call from phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on behalf of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2 is calling for %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &amp; </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::CurrentCommunicationsHandler</name>
    <message>
        <source>No active communications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active communications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::DornUrlHandler</name>
    <message>
        <source>Failed to Join Room</source>
        <comment>ERROR TITLE for Failed to join %1&apos;s room due to network connection issues. Please try again after the connection is restored</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to join %1&apos;s room due to network connection issues. Please try again after the connection is restored</source>
        <comment>ERROR DESCRIPTION Failed to join %1&apos;s room due to network connection issues. Please try again after the connection is restored</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The invitation link is damaged or names no room, so no room can be joined with it.</source>
        <comment>ERROR DESCRIPTION for an invitation link that cannot be joined</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Joining Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s room is not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ExecutiveHandler</name>
    <message>
        <source>Call As:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ExecutiveTransferHandler</name>
    <message>
        <source>Unable to Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call or the executive is no longer available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ExternalServiceVerification</name>
    <message>
        <source>Address Verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you need to update your address?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After your address has been updated you will be able to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::MenuActionStore</name>
    <message>
        <source>End &amp;Chat</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Chat</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Chat</source>
        <comment>In Contacts/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End C&amp;all</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add C&amp;all</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;all</source>
        <comment>In Contacts/, Contact/ and Voicemail/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Call fro&amp;m Phone</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Call fro&amp;m Phone</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call fro&amp;m Phone</source>
        <comment>In Contacts/, Contact/ and Voicemail/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &amp;Video</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Video</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Video Call</source>
        <comment>In Contacts/, Contact/ and Voicemail/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Join Room</source>
        <comment>In Contacts/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Email</source>
        <comment>In Contacts/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Phone &amp;Number</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as &amp;Favorite</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from &amp;Favorites</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Profile</source>
        <comment>In ../Profile/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Profile</source>
        <comment>In ../Profile/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribe</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsubscribe</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Contact</source>
        <comment>In ../Profile/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exit %1</source>
        <comment>In File/ menu on Windows platform, %1 is the application name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sign Out</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sign In</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel Sign In</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <comment>In Edit/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <comment>In Edit/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <comment>In Edit/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <comment>In Edit/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Contacts</source>
        <comment>In ../Profile/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mute</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume &amp;Up</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume &amp;Down</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <comment>In Window/ menu on OSX platform</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <comment>In Window/ menu on OSX platform</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <comment>In File/ menu on Windows platform and Window/ menu on OSX platform</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always &amp;on Top</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main &amp;Window</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Availability Panel</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change Profile Photo</source>
        <comment>In ../Profile Photo/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear &amp;Profile Photo</source>
        <comment>In ../Profile Photo/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My &amp;Room</source>
        <comment>In Conversations/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enterprise Directory</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark All Messages as &amp;Viewed</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dialpad</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Web Links</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redi Vavezoded</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Calls</source>
        <comment>In ../History - Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark as Viewed</source>
        <comment>In ../History - Calls/, ../History - Chats/ and ../History - Voicemail/  menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Chats</source>
        <comment>In ../History - Chats/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Voicemail</source>
        <comment>In ../History - Voicemail/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Contact</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New G&amp;roup</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search Contacts</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Vu Devo Invitation</source>
        <comment>In ../Vu Devo Invitations/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Email Vu Devo Invitation</source>
        <comment>In ../Vu Devo Invitations/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show In-Call &amp;Dialpad</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <comment>In ../any_communication/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Window</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All Chat History</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Audio Conference</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock Audio Conference</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss All Participants</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute All Participants</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute All Participants</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <comment>In ../Contact/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Profile</source>
        <comment>In ../Contact/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Edit</source>
        <comment>In ../Contact/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Directory Information to Profile</source>
        <comment>In ../Contact/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Contact</source>
        <comment>In ../Contact/ and ../Profile/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;File</source>
        <comment>In Communication/ and ../any_communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sta&amp;rt Sharing</source>
        <comment>In ../Sharing/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause Sharing</source>
        <comment>In ../Sharing/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Sharing</source>
        <comment>In ../Sharing/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End Sharing</source>
        <comment>In ../Sharing/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sh&amp;ow %1 When Sharing</source>
        <comment>In ../Sharing/, %1 is the application name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Allow Participant Share</source>
        <comment>In ../Sharing/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute Participant</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute Participant</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Chat</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss Participant</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promote to Moderator</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demote from Moderator</source>
        <comment>In Communication/any_participant/ and ../any_communication/any_participant/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <comment>Edit menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <comment>Contacts menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;alls</source>
        <comment>Calls menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;onversations</source>
        <comment>Conversations menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <comment>Window menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>Help menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Communication</source>
        <comment>Communication menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contact</source>
        <comment>Contact menu title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <comment>In Contacts/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Executive Assistant</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Voicemail</source>
        <comment>In Calls/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sharing</source>
        <comment>In Conversations/any_communication/ and Communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Transfer To</source>
        <comment>In Conversations/any_communication/ and Communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;nference With</source>
        <comment>In Conversations/any_communication/ and Communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History - Calls</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History - Chats</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History - Voicemail</source>
        <comment>In Window/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr&amp;ofile</source>
        <comment>In Contacts/, Communication/any_participant/, Conversations/any_communication/any_participant/ and Contact/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Group</source>
        <comment>In .../Profile/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Group</source>
        <comment>In .../Profile/ menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Sec&amp;urity</source>
        <comment>In ../any_communication/ and Communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call &amp;Recording</source>
        <comment>In ../any_communication/ and Communication/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vu Devo Invitations</source>
        <comment>In Conversations/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Profile Photo</source>
        <comment>In Window/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retrieve Parked Call</source>
        <comment>In Calls/ menus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not accept the security classification &quot;%1&quot; for this call.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::MenuHandler</name>
    <message>
        <source>Add Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Chats as Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Calls as Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Voicemails as Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark All as Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark as New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Selected Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Selected New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark as Viewed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Vu Devo Invitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Vu Devo Invitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Profile Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Profile Photo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::PresenceHelper</name>
    <message>
        <source>Pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deskphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Availability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Availability Rules</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::ScreenShareController</name>
    <message>
        <source>Your share will close in %1 minute(s) due to inactivity unless you continue using the share before that.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to continue share, selected application or screen not available.</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Search::SearchOutlook</name>
    <message>
        <source>Outlook search is initializing</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation timeout</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error while obtaining contacts from Outlook</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::SelectionActionsHandler</name>
    <message>
        <source>No contact(s) selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 others</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::AdvancedPageHandler</name>
    <message>
        <source>Basic logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detailed logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart this application for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phonenumber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderator PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Cookies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all log files for this application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::ExtensionsPageHandler</name>
    <message>
        <source>Enable Outlook contact search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Outlook calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow 3rd party extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-answer requests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always decline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart this application for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no extensions installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor Name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::GeneralPageHandler</name>
    <message>
        <source>Sign in automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before deleting contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before deleting history information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before publishing location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before ending a communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before holding call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password isn&apos;t correct</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password can&apos;t be empty</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New passwords don&apos;t match</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Code: %1</source>
        <comment>ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::Helpers::RingSignalHelper</name>
    <message>
        <source>Select other...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard ring signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::IncomingCallsHandler</name>
    <message>
        <source>Error Code: %1</source>
        <comment>ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do Not Disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous Call Rejection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Forwarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When not reachable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simultaneous Ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring multiple devices at the same time for incoming calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not ring when I&apos;m on a call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Office</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make calls from a remote phone and have it appear from your business line. In addition any incoming calls to your business line will ring on this remote phone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Anywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use your selected phones (“Locations”) as an extension of your business phone number and dial plan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert all enabled locations for Click-to-Dial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::MediaPageHandler</name>
    <message>
        <source>Speakers (voice output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone (voice input)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring device (alert signal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play tone for incoming message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture device (video)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Output Device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::OutgoingCallsHandler</name>
    <message>
        <source>Automatic Callback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight to Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With a shortcut key, you can automatically call numbers you’ve selected in text on screen. To set the shortcut, select the preferred combination from the dropdown below “set hotkey”. These will override app keyboard shortcuts, so choose key commands you are not using elsewhere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open system preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block My Caller ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Code: %1</source>
        <comment>ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set shortcut, please try another key combination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::PhoneNumberInput</name>
    <message>
        <source>Enter the number with digits only; it may start with &quot;+&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the number to forward calls to before switching forwarding on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose 0 or 2 to 20 rings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can add up to 10 numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This location already exists.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::ServicesPageHandler</name>
    <message>
        <source>Show window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to be Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open when a team member rings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring to front when line rings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always ask before closing window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring signal for team member line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can choose actions to trigger when your availability changes. These automatic changes will only happen if you have not set these actions manually elsewhere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent alert mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queues assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: The availability rules could not be read or saved. Please try again later or contact your system administrator</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: There was an error saving your changes. Please try again later or contact your system administrator</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not available to receive calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have signed in, but are not yet ready to receive calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are ready to receive calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap-Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are wrapping up and not available to receive calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are signed out and will not receive calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::SettingsPage</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voicemail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::SettingsSection</name>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redi Vavezoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Availability Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts &amp; Calendars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::Settings::VoicemailPageHandler</name>
    <message>
        <source>Voicemail Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send all calls to voicemail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send busy calls to voicemail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send unanswered calls to voicemail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a message arrives:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use unified messaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use phone message waiting indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward it to this e-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set e-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify of any new messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail a carbon copy of message to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;0&apos; to transfer to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of rings before greeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not allow caller to leave message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect call after greeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward call after greeting to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Code: %1</source>
        <comment>ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter an e-mail address such as name@example.com.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::StringHelper</name>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IM Address (xmpp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corporate Directory (LDAP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Collaboration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown credentials type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must change your password before logging in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password expired %1 day(s) ago. Please update your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password expires today. Please update your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password expires in %1 day(s). Please update your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error initiating share. (%1)</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are already in the share. Please log out from your other clients. (%1)</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to share session. (%1)</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error starting share. (%1)</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set your credentials</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication failed</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client encountered an error when trying to add participant. Maximum active call count reached.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client encountered an error when trying locate participant. Call/Participant not found.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client encountered an error when trying to add participant. Maximum participant count reached.</source>
        <comment>ERROR DESCRIPTION GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::TextFieldActionsHandler</name>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::TimelineUiHelper</name>
    <message>
        <source>Action failed</source>
        <comment>ERROR TITLE for Action failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete selected message(s). Please try again later or contact your administrator.</source>
        <comment>ERROR DESCRIPTION Action failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to set selected state for message(s). Please try again later or contact your administrator.</source>
        <comment>ERROR DESCRIPTION Action failed</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::TransferConferenceHandler</name>
    <message>
        <source>Group Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other communication has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This call cannot be transferred to that communication now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These communications cannot be joined now.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::VuDevoHelper</name>
    <message>
        <source>%1: Join Vu Devo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been invited to join %1&apos;s Session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join %1&apos;s room in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guest Participants: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collaboration Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Only: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vu Devo
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference ID: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security PIN: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderator PIN: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::WebButtonUiHelper</name>
    <message>
        <source>Configuration error</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load content</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::WindowManagerCallHelper</name>
    <message>
        <source>Confirm Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answering a call will put ongoing call on hold. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Failed</source>
        <comment>ERROR TITLE for Action failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding %1 to the conference failed. Try again later or contact your service provider for more information.</source>
        <comment>ERROR DESCRIPTION Adding [NAME] to the conference failed. Try again later or contact your service provider for more information.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call to Phone failed!</source>
        <comment>ERROR TITLE for GENERIC ERROR for Vexa call</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Device Error</source>
        <comment>ERROR TITLE for Could not detect a working audio device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not detect a working audio device. Please confirm that your audio device is connected and working.</source>
        <comment>ERROR DESCRIPTION Could not detect a working audio device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Device Error</source>
        <comment>ERROR TITLE for Could not detect a working output device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not detect a working output device. Please confirm that your audio device is connected and working.</source>
        <comment>ERROR DESCRIPTION Could not detect a working output device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Device Error</source>
        <comment>ERROR TITLE for Could not detect a working input device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not detect a working input device. Please confirm that your audio device is connected and working.</source>
        <comment>ERROR DESCRIPTION Could not detect a working input device. Please confirm that your audio device is connected and working.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Device Error</source>
        <comment>ERROR TITLE for The current output device is not supported. Check your device settings to ensure that the sample rate is no more than 96 kHz or change output device.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current output device is not supported. Check your device settings to ensure that the sample rate is no more than 96 kHz or change output device.</source>
        <comment>ERROR DESCRIPTION The current output device is not supported. Check your device settings to ensure that the sample rate is no more than 96 kHz or change output device.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Call Failed</source>
        <comment>ERROR TITLE for Unable to start video, please check that other applications are not using the camera. Please also ensure that your web-camera drivers are up to date.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start video, please check that other applications are not using the camera. Please also ensure that your web-camera drivers are up to date.</source>
        <comment>ERROR DESCRIPTION Unable to start video, please check that other applications are not using the camera. Please also ensure that your web-camera drivers are up to date.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Joining Room</source>
        <comment>ERROR TITLE for [NAME]&apos;s room is not available.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s room is not available.</source>
        <comment>ERROR DESCRIPTION [NAME]&apos;s room is not available.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Failed</source>
        <comment>ERROR TITLE for Emergency calls are not supported. Please use another phone.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency calls are not supported. Please use another phone.</source>
        <comment>ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Transferring Call</source>
        <comment>ERROR TITLE for There was an error while transferring your call. Please check the number and try again.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error while transferring your call. Please check the number and try again.</source>
        <comment>ERROR DESCRIPTION There was an error while transferring your call. Please check the number and try again.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils::WindowManagerChatHelper</name>
    <message>
        <source>Unable to Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It seems the room you have selected has not been configured. We are sorry for the inconvenience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Room</source>
        <comment>ERROR TITLE for This private room is restricted to members only. Since you are not a member of this room, you are not able to join.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This private room is restricted to members only. Since you are not a member of this room, you are not able to join.</source>
        <comment>ERROR DESCRIPTION This private room is restricted to members only. Since you are not a member of this room, you are not able to join.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error joining room</source>
        <comment>ERROR TITLE for You are banned from the room and cannot join</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are banned from the room and cannot join</source>
        <comment>ERROR DESCRIPTION You are banned from the room and cannot join</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Deleting Room</source>
        <comment>ERROR TITLE for You are not the owner of this room. Only the owner can delete the room.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not the owner of this room. Only the owner can delete the room.</source>
        <comment>ERROR DESCRIPTION You are not the owner of this room. Only the owner can delete the room.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Editing Room</source>
        <comment>ERROR TITLE for You are not the owner of this room. Only the owner can edit the room.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not the owner of this room. Only the owner can edit the room.</source>
        <comment>ERROR DESCRIPTION You are not the owner of this room. Only the owner can edit the room.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error adding people</source>
        <comment>ERROR TITLE for Unable to add the following people to the session because they have no IM address:
%1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add the following people to the session because they have no IM address:
%1</source>
        <comment>ERROR DESCRIPTION Unable to add the following people to the session because they have no IM address:
%1</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionInfo</name>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoWidget</name>
    <message>
        <source>Waiting for video...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Volume (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebButtonView</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebCollabWidget</name>
    <message>
        <source>A picture of the share could not be shown; the last one stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your screen share is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen sharing is on in this communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebcollabSharingNotification</name>
    <message>
        <source>You are now sharing your desktop. Stop the sharing from the communications window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Widgets::Conference::XmppPasswordDialog</name>
    <message>
        <source>Group Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A password is required to enter this room</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <comment>ERROR</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Widgets::GroupNameInput</name>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit group name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmppDebugConsole</name>
    <message>
        <source>Debug Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show vcard stanzas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show private storage stanzas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show disco-info stanzas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show pubsub stanzas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep window top most</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>credentialsDialog</name>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>passwordChange</name>
    <message>
        <source>Current Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
