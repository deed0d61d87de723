import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.2
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import "AudioCall"
import "Chat"
import "LeftPane"
import "VideoCall"
import "WebCollab"

// The communications window's scene. It shows what the session has: the chat, the audio call, the video, a shared
// screen and, for several parties, the participants; and it places them by what is there: the larger part (video,
// shared screen) takes the right side and the chat and video move into the left pane beside it. Notices run across
// the top and the footer carries the status and the call's buttons.
Velloro.Window {
    id: root
    objectName: "communicationsWindowRoot"

    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0
    color: dornStyle.whiteBackground
    focus: true

    readonly property var session: rootWindow.session
    readonly property int sessionState: session ? session.state : 0
    readonly property var callObject: session ? session.call : null
    readonly property var webcollabObject: session ? session.webcollab : null

    readonly property bool chat: (sessionState & CommunicationSession.Chat) !== 0 && session.chatActive
    readonly property bool call: (sessionState & CommunicationSession.Call) !== 0
    readonly property bool webcollab: (sessionState & CommunicationSession.Webcollab) !== 0
    readonly property bool group: (sessionState & CommunicationSession.Group) !== 0
    readonly property bool video: callObject !== null && (callObject.type === Call.Video
                                                         || callObject.type === Call.VideoConference
                                                         || callObject.type === Call.VideoShareSending
                                                         || callObject.type === Call.VideoShareReceiving)
    readonly property int callState: callObject ? callObject.state : Call.NotInACall
    readonly property bool webcollabViewing: webcollabObject !== null && webcollabObject !== undefined
                                             && webcollabObject.state === WebcollabBase.ViewingShare
    readonly property bool usingOldWebcollab: webcollabObject !== null && webcollabObject !== undefined
                                              && webcollabObject.windowScraper === undefined
    readonly property bool onlyOutgoingShare: webcollabObject !== null && webcollabObject !== undefined
                                              && !usingOldWebcollab && !webcollabViewing && !call && !chat
    readonly property bool notification: rootWindow.addParticipantsVisible === true
                                         || rootWindow.callTransferVisible === true
                                         || rootWindow.callParkVisible === true
                                         || rootWindow.callTransferButtonVisible === true
                                         || notices.shareInvitation || notices.callWaiting || notices.orphanInvitation
    readonly property int vexaOnlyGroupMinimumHeight: group && configXML && configXML.isVexaOnly === true ? 125 : 0

    // Where the chat and the video sit now (set by the placement states below).
    property bool chatLeft: false
    property bool videoLeft: false

    readonly property bool chatShown: chat && !chatLeft
    readonly property bool videoShown: video && !videoLeft
    readonly property bool shareShown: (webcollab && usingOldWebcollab) || webcollabViewing
    readonly property bool audioShown: call && !(chat || video || shareShown || group)
    readonly property bool leftPaneShown: (videoLeft && video) || group || (chatLeft && chat) || onlyOutgoingShare
    readonly property bool nothingShown: !chatShown && !videoShown && !shareShown && !audioShown && !leftPaneShown

    // Minimum sizes of the parts and the window.
    readonly property int leftPaneMinimumWidth: leftPaneShown ? (onlyOutgoingShare ? 420 : 205) : 0
    readonly property int chatMinimumWidth: chatShown ? 420 : 0
    readonly property int chatMinimumHeight: chatShown ? 255 : 0
    readonly property int audioMinimumWidth: audioShown ? (leftPaneShown ? 270 : 480) : 0
    readonly property int audioMinimumHeight: audioShown ? (notification ? 250 : 125) : 0
    readonly property int videoMinimumWidth: videoShown ? 480 : 0
    readonly property int videoMinimumHeight: videoShown ? 275 : 0
    readonly property int shareMinimumWidth: shareShown ? (webcollabViewing ? 420 : 275) : 0
    readonly property int shareMinimumHeight: shareShown ? 275 : 0
    readonly property int rightMinimumWidth: Math.max(chatMinimumWidth, audioMinimumWidth, videoMinimumWidth)
                                             + shareMinimumWidth
    readonly property int rightMinimumHeight: Math.max(chatMinimumHeight + audioMinimumHeight + videoMinimumHeight,
                                                       shareMinimumHeight)
    readonly property int callMinimumWidth: call ? 480 : 0
    readonly property int minimumWidth: Math.max(leftPaneMinimumWidth + rightMinimumWidth + splitHandle.width,
                                                 callMinimumWidth, 480)
    readonly property int minimumHeight: Math.max(leftPane.visible ? leftPane.minimumHeight : 0, rightMinimumHeight,
                                                  vexaOnlyGroupMinimumHeight)
                                         + footer.height + menubarHeight

    signal doubleClicked()
    signal escapePressed()
    signal preferencesActivated()
    signal muteParticipant(variant participant)

    // The window's request to pick a file for the chat.
    function openFileSelectionDialog() {
        if (chatLoader.item)
            chatLoader.item.openFileDialog()
    }

    // The window's minimum follows the parts shown; a window that sat at its old minimum (or is now too small)
    // follows it, unless it is maximized or full screen.
    property int appliedMinimumWidth: 0
    property int appliedMinimumHeight: 0
    function applyMinimumSize() {
        var free = rootWindow.visibility !== Window.FullScreen && rootWindow.visibility !== Window.Maximized
        if (minimumWidth !== appliedMinimumWidth) {
            var atOldWidth = rootWindow.width === appliedMinimumWidth
            rootWindow.minimumWidth = minimumWidth
            if (free && (atOldWidth || rootWindow.width < minimumWidth))
                rootWindow.width = minimumWidth
            appliedMinimumWidth = minimumWidth
        }
        if (minimumHeight !== appliedMinimumHeight) {
            var atOldHeight = rootWindow.height === appliedMinimumHeight
            rootWindow.minimumHeight = minimumHeight
            if (free && (atOldHeight || rootWindow.height < minimumHeight))
                rootWindow.height = minimumHeight
            appliedMinimumHeight = minimumHeight
        }
    }
    onMinimumWidthChanged: applyMinimumSize()
    onMinimumHeightChanged: applyMinimumSize()
    Component.onCompleted: {
        if (chat)
            chatLoader.active = true
        applyMinimumSize()
    }

    onChatChanged: {
        if (chat)
            chatLoader.active = true
    }
    onCallStateChanged: {
        if (callState === Call.NotInACall && typeof rootWindow.closeContactList === "function")
            rootWindow.closeContactList()
    }
    onVideoChanged: {
        if (!video && rootWindow.visibility === Window.FullScreen)
            escapePressed()
    }
    onStateChanged: console.log("state changed: " + state)

    // Escape leaves full screen; during a call the keys typed outside a text field are touch tones.
    Keys.onPressed: {
        if (event.key === Qt.Key_Escape) {
            escapePressed()
            event.accepted = true
            return
        }
        if (event.isAutoRepeat || !root.callObject || !rootWindow.dialpad)
            return
        if (event.key === Qt.Key_V && (event.modifiers & Qt.ControlModifier))
            return
        rootWindow.dialpad.sendDTMF(event.key)
        event.accepted = true
    }

    // Which part goes where: the first state that applies wins.
    states: [
        State {
            name: "video && chat && webcollabViewing"
            when: root.video && root.chat && root.webcollabViewing
            PropertyChanges { target: root; chatLeft: true; videoLeft: true }
        },
        State {
            name: "chat && video"
            when: root.chat && root.video
            PropertyChanges { target: root; chatLeft: true; videoLeft: false }
        },
        State {
            name: "chat && webcollabViewing"
            when: root.chat && root.webcollabViewing
            PropertyChanges { target: root; chatLeft: true }
        },
        State {
            name: "video && webcollabViewing"
            when: root.video && root.webcollabViewing
            PropertyChanges { target: root; chatLeft: true; videoLeft: true }
        },
        State {
            name: "video && group"
            when: root.video && root.group
            PropertyChanges { target: root; chatLeft: true; videoLeft: false }
        },
        State {
            name: "webcollab && group"
            when: root.webcollab && root.group && root.usingOldWebcollab
            PropertyChanges { target: root; chatLeft: false }
        },
        State {
            name: "call && chat"
            when: root.call && root.chat
            PropertyChanges { target: root; chatLeft: false }
        },
        State {
            name: "call && group"
            when: root.call && root.group
            PropertyChanges { target: root; chatLeft: true }
        },
        State {
            name: "chat"
            when: root.chat
            PropertyChanges { target: root; chatLeft: false }
        },
        State {
            name: "video"
            when: root.video
            PropertyChanges { target: root; chatLeft: true; videoLeft: false }
        },
        State {
            name: "webcollabViewing"
            when: root.webcollabViewing
            PropertyChanges { target: root; chatLeft: true }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CommsNotices {
            id: notices
            Layout.fillWidth: true
            session: root.session
            chat: root.chat
        }

        // The left pane and the right side, with a handle between them to move.
        Item {
            id: split
            objectName: "commsSplit"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The width the user gave the left pane; it returns to it when the chat is alone on the right again.
            property real rememberedLeftWidth: 260
            readonly property real leftWidth: {
                if (!leftPane.visible)
                    return 0
                if (root.rightMinimumWidth === 0)
                    return width
                var widest = width - splitHandle.width - root.rightMinimumWidth
                return Math.max(root.leftPaneMinimumWidth, Math.min(rememberedLeftWidth, widest))
            }

            CommsLeftPane {
                id: leftPane
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: split.leftWidth
                visible: root.leftPaneShown
                videoHere: root.videoLeft && root.video
                chatHere: root.chatLeft && root.chat
                showParticipants: root.group
            }
            ParticipantsPane {
                parent: leftPane.participantsArea
                anchors.fill: parent
                visible: root.group
            }

            Rectangle {
                id: splitHandle
                objectName: "commsSplitHandle"
                anchors.left: leftPane.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: leftPane.visible && rightSide.visible ? 1 : 0
                color: dornStyle.mediumDivider
                MouseArea {
                    anchors.fill: parent
                    anchors.leftMargin: -3
                    anchors.rightMargin: -3
                    cursorShape: Qt.SplitHCursor
                    property real pressX: 0
                    property real pressWidth: 0
                    onPressed: {
                        pressX = mapToItem(split, mouse.x, 0).x
                        pressWidth = leftPane.width
                    }
                    onPositionChanged: {
                        if (pressed)
                            split.rememberedLeftWidth = Math.max(root.leftPaneMinimumWidth,
                                                                 pressWidth + mapToItem(split, mouse.x, 0).x - pressX)
                    }
                }
            }

            RowLayout {
                id: rightSide
                objectName: "commsRightSide"
                anchors.left: splitHandle.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                visible: root.rightMinimumWidth > 0
                spacing: 0

                ColumnLayout {
                    id: rightColumn
                    visible: root.chatShown || root.audioShown || root.videoShown
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 0

                    Item {
                        id: rightVideoArea
                        objectName: "rightVideoArea"
                        visible: root.videoShown
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: root.videoMinimumHeight
                    }
                    CallWidget {
                        id: audioPanel
                        visible: root.audioShown
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: root.audioMinimumHeight
                        session: root.session
                        notification: root.notification
                    }
                    Item {
                        id: rightChatArea
                        objectName: "rightChatArea"
                        visible: root.chatShown
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: root.chatMinimumHeight
                    }
                }

                Rectangle {
                    visible: rightColumn.visible && shareArea.visible
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: dornStyle.mediumDivider
                }

                // The shared screen: across the right side while it is viewed or alone, else a column of its own.
                Rectangle {
                    id: shareArea
                    objectName: "shareArea"
                    visible: root.shareShown
                    Layout.fillHeight: true
                    Layout.fillWidth: root.webcollabViewing || !rightColumn.visible
                    Layout.preferredWidth: 275
                    Layout.minimumWidth: root.shareMinimumWidth
                    color: dornStyle.darkBackground

                    // What shows the shared screen is loaded here.
                    property alias content: shareLoader
                    Loader {
                        id: shareLoader
                        objectName: "shareLoader"
                        anchors.fill: parent
                        active: root.shareShown
                        sourceComponent: WebCollabWidget {
                            objectName: "sharePart"
                            session: root.session
                        }
                    }
                    Velloro.TextLabel {
                        anchors.centerIn: parent
                        width: parent.width - 24
                        visible: shareLoader.status !== Loader.Ready
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: dornStyle.whiteText
                        text: (root.webcollabViewing ? qsTr("Waiting for the shared screen...")
                                                     : qsTr("Screen sharing is on in this communication"))
                              + rootWindow.languageChangeProperty
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton
                        propagateComposedEvents: true
                        onDoubleClicked: root.doubleClicked()
                    }
                }
            }

            // A session that has nothing to show yet (being set up).
            Velloro.TextLabel {
                objectName: "commsConnecting"
                anchors.centerIn: parent
                visible: root.nothingShown
                font.pixelSize: 13
                color: dornStyle.darkText
                text: qsTr("Connecting...") + rootWindow.languageChangeProperty
            }

            // Whom to add, transfer to or park at, over the parts.
            CallTargetPanel {
                anchors.fill: parent
            }
        }

        // The user's own share: its state, Share Screen, Pause or Resume, Stop Sharing, and its error.
        Loader {
            objectName: "ownShareLoader"
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: root.webcollab && !root.shareShown
            visible: active
            sourceComponent: WebCollabWidget {
                objectName: "ownSharePart"
                session: root.session
            }
        }

        // The tools on the running call, whatever part shows it.
        Rectangle {
            objectName: "callToolsStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 38 : 0
            visible: root.call && root.callObject !== null
            color: "#2f3338"
            CallToolsBar {
                anchors.fill: parent
                anchors.margins: 4
                call: root.callObject
            }
        }

        CommsFooter {
            id: footer
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            session: root.session
            call: root.call
            video: root.video
        }
    }

    // The chat, loaded once the session first has one; it moves between the right side and the left pane.
    Loader {
        id: chatLoader
        objectName: "chatLoader"
        parent: root.chatLeft ? leftPane.chatArea : rightChatArea
        anchors.fill: parent
        // Stays once loaded: the chat may come back.
        active: false
        visible: root.chat
        sourceComponent: ChatWidget {
            session: root.session
        }
    }

    // The video, with the remote and the own picture; it moves like the chat.
    VideoWidget {
        id: videoWidget
        parent: root.videoLeft ? leftPane.videoArea : rightVideoArea
        anchors.fill: parent
        visible: root.video
        session: root.session
        showLocalVideo: rootWindow.showOwnVideo
        onDoubleClicked: {
            if (!root.videoLeft)
                root.doubleClicked()
        }
    }

    // Contacts dropped on the window join the communication (files go to the file drop area above it).
    DropArea {
        anchors.fill: parent
        keys: ["application/dorn.contact"]
        onEntered: {
            if (root.session && root.session.allowedToInvite)
                drag.accept()
            else
                drag.accepted = false
        }
        onDropped: {
            if (drop.hasFormat("application/dorn.contact") && root.session) {
                drop.accept()
                root.session.addParticipants(String(drop.getDataAsString("application/dorn.contact")))
                rootWindow.dropped()
            }
        }
    }

    // Files dropped on the window, and the picker of a file to send.
    FileDropArea {
        id: fileDrop
        anchors.fill: parent
    }
    Connections {
        target: chatLoader.item
        ignoreUnknownSignals: true
        function onFileDialogRequested() {
            fileDrop.chooseFile()
        }
    }
}
