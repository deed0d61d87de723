import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// One simultaneous-ring number with a clear button and, where offered, whether answering it needs a confirmation.
FocusScope {
    id: control
    objectName: "settingsSimultaneousRingDetail"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData

    implicitHeight: content.height
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Column {
        id: content
        width: parent.width
        topPadding: 5
        spacing: 4

        Velloro.TextField {
            id: number
            objectName: "settingsRingNumber"
            width: parent.width
            focus: true
            actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
            style: styles.settingsTextFieldStyle
            placeholderText: qsTr("Set number") + rootWindow.languageChangeProperty
            validator: RegExpValidator { regExp: control.settingsItem.validatorRegExp }
            text: control.settingsItem.phoneNumber
            onEditingFinished: {
                if (text !== control.settingsItem.phoneNumber)
                    control.settingsItem.phoneNumber = text
            }
            Velloro.TextFieldClearButton {
                objectName: "settingsRingNumberClear"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                visible: number.text.length > 0
                onClicked: {
                    number.text = ""
                    control.settingsItem.phoneNumber = ""
                }
            }
        }

        Controls.CheckBox {
            id: confirmation
            objectName: "settingsRingAnswerConfirmation"
            x: 17
            width: parent.width - 17
            visible: control.settingsItem.showAnswerConfirmation
            style: styles.checkBoxStyle
            text: qsTr("Answer confirmation required") + rootWindow.languageChangeProperty
            checked: control.settingsItem.answerConfirmation
            onCheckedChanged: {
                if (control.settingsItem.answerConfirmation !== checked)
                    control.settingsItem.answerConfirmation = checked
            }
        }

        SettingsErrorLabel {
            width: parent.width
            item: control.settingsItem
        }
    }

    Connections {
        target: control.settingsItem
        function onPhoneNumberChanged(value) { number.text = value }
        function onAnswerConfirmationChanged(on) { confirmation.checked = on }
        function onActivated() { number.forceActiveFocus() }
    }
}
