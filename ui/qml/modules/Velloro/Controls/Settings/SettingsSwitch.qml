import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A switch with the item's description as its label; the label toggles it too.
FocusScope {
    id: control
    objectName: "settingsSwitch"

    readonly property int settingsTextId: modelData.textId
    // The label's size in pixels (12 for a switch over a column).
    property int labelPixelSize: 10
    readonly property alias checked: toggle.checked

    implicitHeight: Math.max(label.implicitHeight, toggle.implicitHeight) + 6
    opacity: enabled ? 1.0 : 0.3

    function toggleByUser() {
        if (!enabled)
            return
        toggle.checked = !toggle.checked
    }

    Styles.ControlStyles { id: styles }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 3
        border.width: toggle.activeFocus ? 1 : 0
        border.color: dornStyle.settingsFocusIndicator
    }

    Velloro.TextLabel {
        id: label
        objectName: "settingsSwitchLabel"
        anchors.left: parent.left
        anchors.leftMargin: 3
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        font.pixelSize: control.labelPixelSize
        color: dornStyle.settingsFeatureText
        text: modelData.description
        MouseArea {
            anchors.fill: parent
            onClicked: {
                toggle.forceActiveFocus()
                control.toggleByUser()
            }
        }
    }

    Controls.Switch {
        id: toggle
        objectName: "settingsSwitchToggle"
        anchors.right: parent.right
        anchors.rightMargin: 3
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        style: styles.settingsSwitchStyle
        checked: modelData.on
        onCheckedChanged: {
            if (modelData.on !== checked)
                modelData.on = checked
        }

        // A click toggles at once, wherever the handle is in its slide.
        MouseArea {
            anchors.fill: parent
            onClicked: {
                toggle.forceActiveFocus()
                control.toggleByUser()
            }
        }
    }

    Connections {
        target: modelData
        function onOnChanged(on) { toggle.checked = on }
        function onActivated() { toggle.forceActiveFocus() }
    }
}
