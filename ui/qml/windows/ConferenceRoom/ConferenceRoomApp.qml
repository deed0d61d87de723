import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The conference-room device, full screen: the room's name, number and the time at the top, the connectivity
// banners and the errors below, the day's meetings with their join buttons or the dial pad on the left, and the
// running call on the right.
Rectangle {
    id: root
    objectName: "conferenceRoom"

    width: 1280
    height: 720
    color: dornStyle.conferenceRoomBackground

    readonly property int margin: sizeHelper.getSize("margin")
    readonly property int spacing: sizeHelper.getSize("spacing")
    readonly property int fontHuge: sizeHelper.getSize("fontHuge")
    readonly property int fontLarge: sizeHelper.getSize("fontLarge")
    readonly property int fontMedium: sizeHelper.getSize("fontMedium")
    readonly property int fontSmall: sizeHelper.getSize("fontSmall")
    readonly property QtObject currentSession: rootWindow.commsSessionController
                                               ? rootWindow.commsSessionController.currentCommsSession : null
    // The scene's own images that could not be loaded make the configuration fail.
    readonly property bool imagesFailed: background.status === Image.Error || logo.status === Image.Error
    readonly property bool configurationError: !rootWindow.validConfiguration || imagesFailed

    // The meeting a join did not reach (shown for a while).
    property string failedJoin: ""

    Connections {
        target: rootWindow
        function onFailedToJoinRoom(contact) {
            root.failedJoin = contact ? contact.name : ""
            failedJoinTimer.restart()
        }
    }
    Timer {
        id: failedJoinTimer
        interval: 6000
        onTriggered: root.failedJoin = ""
    }

    Image {
        id: background
        anchors.fill: parent
        source: rootWindow.bgImagePath
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
    }
    Rectangle {
        anchors.fill: parent
        color: dornStyle.conferenceRoomBlackBackground
        opacity: 0.35
    }

    // ---- the header -------------------------------------------------------------------------------------------
    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: sizeHelper.getSize("headerHeight")

        Image {
            id: logo
            objectName: "roomLogo"
            anchors.left: parent.left
            anchors.leftMargin: root.margin
            anchors.verticalCenter: parent.verticalCenter
            height: sizeHelper.getSize("logoHeight")
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            source: rootWindow.logoPath
        }

        Column {
            anchors.centerIn: parent
            spacing: 2
            Velloro.TextLabel {
                objectName: "roomName"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: root.fontHuge
                font.bold: true
                color: dornStyle.conferenceRoomWhiteText
                text: rootWindow.roomName
            }
            Velloro.TextLabel {
                objectName: "roomPhoneNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                font.pixelSize: root.fontMedium
                color: dornStyle.conferenceRoomWhiteText
                opacity: 0.8
                text: rootWindow.roomPhoneNumber
            }
        }

        Velloro.TextLabel {
            id: clock
            objectName: "roomClock"
            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: root.fontLarge
            color: dornStyle.conferenceRoomWhiteText
            text: Qt.formatTime(new Date(), Qt.locale().timeFormat(Locale.ShortFormat).replace(":ss", ""))
            Timer {
                interval: 15000
                running: true
                repeat: true
                onTriggered: clock.text = Qt.formatTime(new Date(), Qt.locale().timeFormat(Locale.ShortFormat).replace(":ss", ""))
            }
        }
    }

    // ---- banners and errors -------------------------------------------------------------------------------------
    Column {
        id: notices
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin
        spacing: 4

        Repeater {
            objectName: "roomBanners"
            model: rootWindow.errorInfoModel
            delegate: RoomNotice {
                objectName: "roomBanner"
                width: notices.width
                text: model.display
            }
        }
        RoomNotice {
            objectName: "sessionError"
            width: notices.width
            visible: text !== ""
            text: rootWindow.sessionError
        }
        RoomNotice {
            objectName: "audioDeviceError"
            width: notices.width
            visible: text !== ""
            text: rootWindow.audioDeviceErrorMessage
        }
        RoomNotice {
            objectName: "configurationError"
            width: notices.width
            visible: root.configurationError
            text: qsTr("This room is not configured correctly. Please contact your administrator.")
                  + rootWindow.languageChangeProperty
        }
        RoomNotice {
            objectName: "calendarAuthenticationError"
            width: notices.width
            visible: rootWindow.calendarIntegrationEnabled && rootWindow.calendarAuthenticationFailed
            text: qsTr("The room calendar cannot be reached: its sign-in has failed. Please contact your administrator.")
                  + rootWindow.languageChangeProperty
        }
        RoomNotice {
            objectName: "joinError"
            width: notices.width
            visible: root.failedJoin !== ""
            text: qsTr("Could not join \"%1\".").arg(root.failedJoin) + rootWindow.languageChangeProperty
        }
    }

    // ---- the left pane: meetings, the dial pad or the directory -------------------------------------------------
    Rectangle {
        id: leftPane
        anchors.top: notices.bottom
        anchors.topMargin: root.spacing
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.leftMargin: root.margin
        width: Math.min(sizeHelper.getSize("leftPaneWidth"), root.width / 2)
        color: dornStyle.conferenceRoomLeftPane
        opacity: 0.95
        radius: 6

        property string view: rootWindow.calendarIntegrationEnabled ? "meetings" : "dialpad"

        Row {
            id: tabs
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: sizeHelper.getSize("buttonHeight")
            Repeater {
                id: tabButtons
                model: rootWindow.calendarIntegrationEnabled
                       ? [{ "view": "meetings", "text": QT_TR_NOOP("Meetings") },
                          { "view": "dialpad", "text": QT_TR_NOOP("Dial pad") },
                          { "view": "directory", "text": QT_TR_NOOP("Directory") }]
                       : [{ "view": "dialpad", "text": QT_TR_NOOP("Dial pad") },
                          { "view": "directory", "text": QT_TR_NOOP("Directory") }]
                delegate: Rectangle {
                    objectName: "roomTab"
                    width: tabs.width / Math.max(1, tabButtons.count)
                    height: tabs.height
                    color: "transparent"
                    readonly property bool current: leftPane.view === modelData.view
                    Velloro.TextLabel {
                        anchors.centerIn: parent
                        font.pixelSize: root.fontMedium
                        font.bold: parent.current
                        color: parent.current ? dornStyle.conferenceRoomWhiteText : dornStyle.conferenceRoomRecentsLabel
                        text: qsTr(modelData.text) + rootWindow.languageChangeProperty
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.current ? 4 : 1
                        color: parent.current ? dornStyle.conferenceRoomButtonActive : dornStyle.conferenceRoomSliderColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            leftPane.view = modelData.view
                            if (modelData.view === "dialpad")
                                rootWindow.onDialpadViewEntered()
                        }
                    }
                }
            }
        }

        MeetingList {
            objectName: "meetingList"
            anchors.top: tabs.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: root.spacing
            visible: leftPane.view === "meetings"
            fontLarge: root.fontLarge
            fontMedium: root.fontMedium
            fontSmall: root.fontSmall
        }

        RoomSearch {
            objectName: "roomSearch"
            anchors.top: tabs.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: root.spacing
            visible: leftPane.view === "directory"
            fontLarge: root.fontLarge
            fontMedium: root.fontMedium
            fontSmall: root.fontSmall
        }

        RoomDialpad {
            objectName: "roomDialpad"
            anchors.top: tabs.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: root.spacing
            visible: leftPane.view === "dialpad"
            fontLarge: root.fontLarge
            fontMedium: root.fontMedium
        }
    }

    // ---- the call ---------------------------------------------------------------------------------------------------
    Item {
        id: callArea
        anchors.top: notices.bottom
        anchors.topMargin: root.spacing
        anchors.bottom: footer.top
        anchors.left: leftPane.right
        anchors.leftMargin: root.margin
        anchors.right: parent.right
        anchors.rightMargin: root.margin

        Column {
            anchors.centerIn: parent
            spacing: root.spacing
            width: parent.width

            Velloro.TextLabel {
                objectName: "callState"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: root.fontLarge
                color: dornStyle.conferenceRoomWhiteText
                text: (root.currentSession
                       ? qsTr("In a call with %1").arg(root.currentSession.contact ? root.currentSession.contact.name : "")
                       : qsTr("Ready for your meeting")) + rootWindow.languageChangeProperty
            }
            Velloro.TextLabel {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: !root.currentSession
                wrapMode: Text.WordWrap
                font.pixelSize: root.fontMedium
                color: dornStyle.conferenceRoomWhiteText
                opacity: 0.7
                text: qsTr("Join a meeting from the list or dial a number.") + rootWindow.languageChangeProperty
            }
            RoomButton {
                objectName: "endCallButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.currentSession !== null
                exit: true
                text: qsTr("End call") + rootWindow.languageChangeProperty
                onClicked: root.currentSession.close()
            }
        }
    }

    // ---- the footer ---------------------------------------------------------------------------------------------
    Item {
        id: footer
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.margin * 1.5
        Velloro.TextLabel {
            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: root.fontSmall
            color: dornStyle.conferenceRoomWhiteText
            opacity: 0.5
            visible: rootWindow.appVersion !== ""
            text: qsTr("Version %1").arg(rootWindow.appVersion) + rootWindow.languageChangeProperty
        }
    }
}
