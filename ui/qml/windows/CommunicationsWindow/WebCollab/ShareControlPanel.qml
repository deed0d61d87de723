import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The share control panel: the share's state and where it goes, pause or resume, stop, another target, the
// preview, and the microphone; dragged anywhere, resized at the bottom-right corner.
Rectangle {
    id: root
    color: dornStyle.whiteBackground
    border.width: Qt.platform.os === "osx" ? 0 : 2
    border.color: dornStyle.mediumDivider

    property QtObject webCollab: rootWindow.session ? rootWindow.session.webcollab : null
    property QtObject glintHandler: rootWindow.session ? rootWindow.session.glintHandler : null
    property QtObject call: rootWindow.session ? rootWindow.session.call : null
    readonly property int shareState: webCollab ? webCollab.state : WebcollabBase.None
    readonly property bool sharing: shareState === WebcollabBase.Sharing
    readonly property bool preparing: webCollab !== null && webCollab.preparingShare
    readonly property bool previewOn: webCollab !== null && webCollab.previewEnabled
    readonly property bool controlsEnabled: glintHandler !== null && !glintHandler.isActive
                                            && shareState !== WebcollabBase.Reconnecting && !preparing
    readonly property size minimumSize: previewOn ? Qt.size(250, 240) : Qt.size(215, 80)
    readonly property size maximumSize: Qt.size(540, 450)
    property size sizeAtLastFlip: Qt.size(-1, -1)

    function resize(size) {
        var w = size.width < 0 ? minimumSize.width : size.width
        var h = size.height < 0 ? minimumSize.height : size.height
        root.width = Math.max(minimumSize.width, Math.min(maximumSize.width, w))
        root.height = Math.max(minimumSize.height, Math.min(maximumSize.height, h))
    }

    function togglePause() {
        if (!webCollab)
            return
        if (sharing)
            webCollab.stopShare()
        else if (glintHandler && glintHandler.isSessionOwner())
            glintHandler.startShare()
        else if (glintHandler)
            glintHandler.requestSharePass()
    }

    function togglePreview() {
        if (!webCollab)
            return
        var current = Qt.size(root.width, root.height)
        webCollab.previewEnabled = !webCollab.previewEnabled
        resize(sizeAtLastFlip)
        sizeAtLastFlip = current
        rootWindow.ensurePanelFitsScreen(Qt.size(root.width, root.height))
    }

    Component.onCompleted: resize(previewOn ? rootWindow.getPreviousSize() : minimumSize)

    MouseArea {
        property point pressedAt
        anchors.fill: parent
        onPressed: pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: rootWindow.moveBy(mouse.x - pressedAt.x, mouse.y - pressedAt.y)
    }

    ToolTip { id: tip }

    Text {
        id: status
        objectName: "statusText"
        x: 10
        y: 5
        width: parent.width - 20
        font.family: dornStyle.fontFamily
        font.pixelSize: 14
        color: dornStyle.highlightText
        text: (root.shareState === WebcollabBase.SharePaused ? qsTr("Sharing Paused")
               : root.sharing ? qsTr("Now Sharing") : qsTr("Preparing...")) + rootWindow.languageChangeProperty
    }
    Text {
        id: target
        objectName: "targetText"
        anchors.top: status.bottom
        x: 10
        width: parent.width - 20
        elide: Text.ElideRight
        font.family: dornStyle.fontFamily
        font.pixelSize: 12
        color: dornStyle.blackText
        text: qsTr("to %1").arg(rootWindow.sessionTitle) + rootWindow.languageChangeProperty
    }

    Row {
        id: buttons
        anchors.top: target.bottom
        anchors.topMargin: 5
        x: 6
        spacing: 10

        Velloro.Button {
            objectName: "pauseButton"
            width: 30
            height: 30
            extension: "svg"
            image_base: root.sharing ? "qrc:/windows/CommunicationsWindow/WebCollab/panel_pause"
                                     : "qrc:/windows/CommunicationsWindow/WebCollab/panel_play"
            enabled: root.controlsEnabled
            onEntered: tip.showToolTip(root.sharing ? qsTr("Pause Sharing") : qsTr("Resume Sharing"))
            onExited: tip.hideToolTip()
            onClicked: { tip.hideToolTip(); root.togglePause() }
        }
        Velloro.Button {
            objectName: "stopButton"
            width: 30
            height: 30
            extension: "svg"
            image_base: "qrc:/windows/CommunicationsWindow/WebCollab/panel_stop"
            enabled: root.controlsEnabled
            onEntered: tip.showToolTip(qsTr("Stop Sharing"))
            onExited: tip.hideToolTip()
            onClicked: { tip.hideToolTip(); if (root.webCollab) root.webCollab.stop() }
        }
        Velloro.Button {
            objectName: "selectButton"
            width: 30
            height: 30
            extension: "svg"
            image_base: "qrc:/windows/CommunicationsWindow/WebCollab/panel_select"
            enabled: !root.preparing
            onEntered: tip.showToolTip(qsTr("Select What to Share"))
            onExited: tip.hideToolTip()
            onClicked: { tip.hideToolTip(); rootWindow.showShareSelector() }
        }
        Velloro.Button {
            objectName: "previewButton"
            width: 30
            height: 30
            extension: "svg"
            image_base: "qrc:/windows/CommunicationsWindow/WebCollab/panel_preview"
            useActive: true
            active: root.previewOn
            enabled: !root.preparing
            onEntered: tip.showToolTip(root.previewOn ? qsTr("Hide Preview") : qsTr("Preview"))
            onExited: tip.hideToolTip()
            onClicked: { tip.hideToolTip(); root.togglePreview() }
        }
        Rectangle {
            visible: microphone.visible
            width: 1
            height: 30
            color: dornStyle.mediumDivider
        }
        Velloro.Button {
            id: microphone
            objectName: "microphoneButton"
            readonly property bool muted: root.call !== null && root.call.state !== Call.NotInACall
                                          && root.call.microphoneMuted
            width: 30
            height: 30
            extension: "svg"
            image_base: "qrc:/windows/CommunicationsWindow/WebCollab/panel_mute"
            visible: root.call !== null && root.call.type !== Call.Vexa && root.call.type !== Call.VexaConference
            enabled: root.call !== null && root.call.state === Call.InACall && root.call.enableSoundControls !== false
                     && !root.preparing
            useActive: true
            active: muted
            onEntered: tip.showToolTip(muted ? qsTr("Unmute Microphone") : qsTr("Mute Microphone"))
            onExited: tip.hideToolTip()
            onClicked: {
                tip.hideToolTip()
                if (muted)
                    root.call.unmuteMicrophone()
                else
                    root.call.muteMicrophone()
            }
        }
    }

    Image {
        id: preview
        objectName: "sharePreview"
        visible: root.previewOn
        anchors.top: buttons.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 5
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        fillMode: Image.PreserveAspectFit
        cache: false
        smooth: !resizeHandle.pressed
        // Until the first picture of the share there is nothing to ask for.
        source: visible && root.webCollab && root.webCollab.shareId !== "" && root.webCollab.sharePreviewId > 0
                ? "image://previews/sharepreview/" + encodeURIComponent(root.webCollab.shareId) + "/"
                  + root.webCollab.sharePreviewId
                : ""

        Rectangle {
            anchors.centerIn: parent
            width: preview.paintedWidth
            height: preview.paintedHeight
            color: "transparent"
            border.width: 2
            border.color: dornStyle.mediumDivider
        }
        Image {
            anchors.centerIn: parent
            visible: previewMouse.containsMouse
            width: 75
            height: 75
            sourceSize: Qt.size(75, 75)
            opacity: root.preparing ? 0.2 : 0.7
            source: root.sharing ? "qrc:/windows/CommunicationsWindow/WebCollab/hoverpause.svg"
                                 : "qrc:/windows/CommunicationsWindow/WebCollab/hoverplay.svg"
        }
        MouseArea {
            id: previewMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (!root.preparing)
                    root.togglePause()
            }
        }
    }

    MouseArea {
        id: resizeHandle
        objectName: "resizeHandle"
        property point pressedAt
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 6
        height: 6
        cursorShape: Qt.SizeFDiagCursor
        onPressed: pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: root.resize(Qt.size(root.width + mouse.x - pressedAt.x, root.height + mouse.y - pressedAt.y))
        Image {
            anchors.fill: parent
            source: "qrc:/windows/CommunicationsWindow/WebCollab/resizearrow.svg"
            sourceSize: Qt.size(6, 6)
        }
    }
}
