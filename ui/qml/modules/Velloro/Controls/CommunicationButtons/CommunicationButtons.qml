import QtQuick 2.3
import Velloro 2.0
import "../Button"

// One picture button per communication action (call, video call, chat, sharing ...). Each button also takes
// contacts dropped on it and runs its action for them, once per gesture even when the drop arrives twice.
Row {
    id: root

    property var model: null

    signal showTooltip(string text)
    signal hideTooltip()

    height: 32

    function pictureName(actionId) {
        switch (actionId) {
        case Action.Call: return "call"
        case Action.VexaCall: return "vexa_call"
        case Action.VideoCall: return "videocall"
        case Action.Chat: return "chat"
        case Action.Webcollab: return "webcollab"
        default: return ""
        }
    }

    Repeater {
        model: root.model
        delegate: Button {
            id: commButton
            readonly property QtObject commAction: model.action !== undefined ? model.action : model.modelData
            readonly property string pictureName: commAction ? root.pictureName(commAction.id) : ""

            objectName: "commButton_" + pictureName
            visible: pictureName !== ""
            image_base: pictureName !== "" ? "qrc:/windows/MainWindow/" + pictureName : ""
            implicitWidth: 32
            implicitHeight: 32
            height: root.height
            useSourceSize: true
            useActive: true
            useHoverBackground: true
            enabled: commAction ? commAction.enabled : false
            activeColor: dornStyle.bottomBarActiveButtonBackground
            hoverColor: dornStyle.bottomBarHoverButtonBackground

            onClicked: {
                commAction.trigger()
                root.hideTooltip()
            }
            onEntered: {
                var provider = rootWindow.actionsProvider !== undefined ? rootWindow.actionsProvider : null
                root.showTooltip(qmlHelper.getTooltip(commAction.id, provider))
            }
            onExited: root.hideTooltip()

            DropArea {
                id: dropArea
                objectName: "commDropArea"
                anchors.fill: parent
                keys: ["application/dorn.contact"]
                onDropped: {
                    // One gesture may deliver its drop twice: the area rests for 100 ms after a drop.
                    dropArea.enabled = false
                    drop.acceptProposedAction()
                    commButton.commAction.trigger()
                    reenable.restart()
                }
            }
            Timer {
                id: reenable
                interval: 100
                onTriggered: dropArea.enabled = true
            }
        }
    }
}
