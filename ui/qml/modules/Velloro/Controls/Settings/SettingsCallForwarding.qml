import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// One forwarding service: a check box that switches it, the number to forward to and, where the service counts
// them, the rings before forwarding. Emptying the number switches the forwarding off.
FocusScope {
    id: control
    objectName: "settingsCallForwarding"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData
    readonly property var rings: ["0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                  "16", "17", "18", "19", "20"]

    implicitHeight: content.height
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Column {
        id: content
        width: parent.width
        spacing: 5

        Item {
            width: parent.width
            height: Math.max(active.implicitHeight, number.visible ? number.implicitHeight : 0)

            Controls.CheckBox {
                id: active
                objectName: "settingsCallForwardingActive"
                width: parent.width * 0.6
                anchors.verticalCenter: parent.verticalCenter
                style: styles.checkBoxStyle
                text: control.settingsItem.description
                checked: control.settingsItem.active
                onClicked: number.forceActiveFocus()
                onCheckedChanged: {
                    if (control.settingsItem.active !== checked)
                        control.settingsItem.active = checked
                }
            }

            Velloro.TextField {
                id: number
                objectName: "settingsCallForwardingNumber"
                x: parent.width * 0.6
                width: parent.width * 0.4
                anchors.verticalCenter: parent.verticalCenter
                focus: true
                visible: !(control.settingsItem.readOnly && text.length === 0)
                actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
                style: styles.settingsCallForwardingTextFieldStyle
                readOnly: control.settingsItem.readOnly
                placeholderText: qsTr("Set number") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.validatorRegExp }
                text: control.settingsItem.forwardToPhoneNumber
                onEditingFinished: {
                    if (readOnly)
                        return
                    if (text !== control.settingsItem.forwardToPhoneNumber)
                        control.settingsItem.forwardToPhoneNumber = text
                    if (text.length === 0 && control.settingsItem.active)
                        control.settingsItem.active = false
                }
            }
        }

        Item {
            x: 17
            width: parent.width - 17
            height: ringsBox.implicitHeight
            visible: control.settingsItem.useNumberOfRings

            Velloro.TextLabel {
                width: parent.width * 0.75
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 10
                color: dornStyle.settingsFeatureText
                text: qsTr("Number of rings before forwarding") + rootWindow.languageChangeProperty
            }
            Controls.ComboBox {
                id: ringsBox
                objectName: "settingsCallForwardingRings"
                anchors.right: parent.right
                width: parent.width * 0.25
                style: styles.settingsComboBoxStyle
                model: control.rings
                currentIndex: control.rings.indexOf(control.settingsItem.numberOfRings)
                Component.onCompleted: currentIndex = control.rings.indexOf(control.settingsItem.numberOfRings)
                onActivated: {
                    control.settingsItem.numberOfRings = control.rings[index]
                    currentIndex = control.rings.indexOf(control.settingsItem.numberOfRings)
                }
            }
            SettingsWheelGuard {
                anchors.fill: ringsBox
            }
        }

        SettingsErrorLabel {
            width: parent.width
            item: control.settingsItem
        }
    }

    SettingsBusyIndicator {
        anchors.fill: content
        running: control.settingsItem.waiting
    }

    Connections {
        target: control.settingsItem
        function onActiveChanged(on) { active.checked = on }
        function onForwardToPhoneNumberChanged(value) { number.text = value }
        function onNumberOfRingsChanged(value) { ringsBox.currentIndex = control.rings.indexOf(value) }
        function onActivated() { number.forceActiveFocus() }
    }
}
