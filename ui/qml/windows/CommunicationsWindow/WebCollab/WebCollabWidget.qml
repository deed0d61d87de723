import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The share of a communication: the screen another participant shares, painted to fit (double-click maximizes,
// Escape leaves full screen), or, for the user's own share, a strip with its state and the buttons to share, pause
// or resume and stop; the sharing error of the window underneath.
Rectangle {
    id: root
    objectName: "webCollabWidget"

    property var session: rootWindow.session
    readonly property var webcollab: session ? session.webcollab : null
    readonly property var glintHandler: session ? session.glintHandler : null
    readonly property int shareState: webcollab ? webcollab.state : WebcollabBase.None
    // The web collaboration of the screen-capture library offers capture targets; the older engine does not.
    readonly property bool usingOldWebcollab: webcollab !== null && webcollab.displayScraperModel === undefined
    readonly property bool viewing: shareState === WebcollabBase.ViewingShare
                                    || (usingOldWebcollab && shareState !== WebcollabBase.None)
    readonly property bool sharing: shareState === WebcollabBase.Sharing
    readonly property bool paused: shareState === WebcollabBase.SharePaused
    readonly property bool preparing: webcollab !== null && webcollab.preparingShare === true
    readonly property string error: rootWindow.glintError
    // Set for a few seconds when a received picture could not be shown.
    property bool frameSkipped: false

    color: dornStyle.darkBackground
    implicitHeight: viewing ? 240 : strip.height + (errorLine.visible ? errorLine.height : 0)
    focus: viewing

    Keys.onEscapePressed: rootWindow.exitFullScreen()

    // ---- a share someone else sends -------------------------------------------------------------------------
    Loader {
        id: viewer
        objectName: "shareViewerLoader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: errorLine.visible ? errorLine.top : parent.bottom
        active: root.viewing
        sourceComponent: root.usingOldWebcollab ? oldViewer : glintViewer
        onLoaded: item.resizeViewShare(width, height)
        onWidthChanged: if (item) item.resizeViewShare(width, height)
        onHeightChanged: if (item) item.resizeViewShare(width, height)
    }
    Component {
        id: glintViewer
        ViewShareGlint {
            objectName: "shareViewer"
            webcollab: root.webcollab
            backgroundColor: dornStyle.darkBackground
            onShareStarted: rootWindow.handleShareChanged(true)
            onFrameSkipped: root.frameSkipped = true
        }
    }
    Component {
        id: oldViewer
        ViewShare {
            objectName: "shareViewer"
            onShareStarted: rootWindow.handleShareChanged(true)
            onEndSession: if (root.session) root.session.closeWebcollab()
            onFrameSkipped: root.frameSkipped = true
        }
    }
    MouseArea {
        anchors.fill: viewer
        enabled: root.viewing
        onClicked: root.forceActiveFocus()
        onDoubleClicked: rootWindow.toggleFullScreen()
    }
    Rectangle {
        objectName: "frameSkippedNotice"
        visible: root.frameSkipped && root.viewing
        anchors.horizontalCenter: viewer.horizontalCenter
        anchors.bottom: viewer.bottom
        anchors.bottomMargin: 12
        width: skippedText.implicitWidth + 20
        height: 26
        radius: 4
        color: "#cc000000"
        Velloro.TextLabel {
            id: skippedText
            anchors.centerIn: parent
            font.pixelSize: 12
            color: dornStyle.whiteText
            text: qsTr("A picture of the share could not be shown; the last one stays.") + rootWindow.languageChangeProperty
        }
        Timer {
            interval: 3000
            running: root.frameSkipped
            onTriggered: root.frameSkipped = false
        }
    }

    // ---- the user's own share ---------------------------------------------------------------------------------
    Rectangle {
        id: strip
        objectName: "ownShareStrip"
        visible: !root.viewing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: visible ? 44 : 0
        color: dornStyle.darkBackground

        Velloro.TextLabel {
            objectName: "shareStatus"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: buttons.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            color: dornStyle.whiteText
            elide: Text.ElideRight
            text: (root.sharing ? qsTr("You are sharing your screen")
                                : root.paused ? qsTr("Your screen share is paused")
                                              : root.preparing ? qsTr("Choose what to share")
                                                               : qsTr("Screen sharing is on in this communication"))
                  + rootWindow.languageChangeProperty
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Velloro.TextButton {
                objectName: "shareScreenButton"
                visible: !root.sharing && !root.paused
                width: 110
                height: 28
                radius: 5
                font.pixelSize: 13
                enabled: !root.preparing && (root.glintHandler === null || !root.glintHandler.isActive)
                text: qsTr("Share Screen") + rootWindow.languageChangeProperty
                onClicked: rootWindow.openGlintTargetSelector()
            }
            Velloro.TextButton {
                objectName: "sharePauseButton"
                visible: root.sharing || root.paused
                width: 84
                height: 28
                radius: 5
                font.pixelSize: 13
                text: (root.sharing ? qsTr("Pause") : qsTr("Resume")) + rootWindow.languageChangeProperty
                onClicked: {
                    if (root.sharing)
                        root.webcollab.stopShare()
                    else if (root.glintHandler && root.glintHandler.isSessionOwner())
                        root.glintHandler.startShare()
                    else if (root.glintHandler)
                        root.glintHandler.requestSharePass()
                }
            }
            Velloro.TextButton {
                objectName: "shareStopButton"
                visible: root.sharing || root.paused
                width: 110
                height: 28
                radius: 5
                font.pixelSize: 13
                color: dornStyle.declineButton
                text: qsTr("Stop Sharing") + rootWindow.languageChangeProperty
                onClicked: root.webcollab.stop()
            }
        }
    }

    // ---- the error of the user's share ------------------------------------------------------------------------
    Rectangle {
        id: errorLine
        objectName: "glintErrorLine"
        visible: root.error !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? errorText.paintedHeight + 12 : 0
        color: "#fbe3e1"
        Velloro.TextLabel {
            id: errorText
            objectName: "glintErrorText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            font.pixelSize: 12
            color: dornStyle.declineButton
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.error
        }
    }
}
