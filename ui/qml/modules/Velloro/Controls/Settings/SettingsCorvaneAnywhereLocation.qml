import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// One Anywhere location: whether it is active, its number (a clear button empties it) and, behind "+", its
// description and how calls reach it.
FocusScope {
    id: control
    objectName: "settingsCorvaneAnywhereLocation"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData
    property bool expanded: false

    implicitHeight: content.height
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    Styles.ControlStyles { id: styles }

    component LocationCheckBox: Controls.CheckBox {
        property string boundProperty
        width: parent ? parent.width : 0
        style: styles.checkBoxStyle
        checked: control.settingsItem[boundProperty]
        onCheckedChanged: {
            if (control.settingsItem[boundProperty] !== checked)
                control.settingsItem[boundProperty] = checked
        }
    }

    Column {
        id: content
        width: parent.width
        topPadding: 5
        spacing: 4

        Item {
            id: row
            width: parent.width
            height: number.implicitHeight

            LocationCheckBox {
                id: active
                objectName: "settingsLocationActive"
                width: implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                visible: control.settingsItem.allowExpansion
                boundProperty: "active"
            }

            Velloro.TextField {
                id: number
                objectName: "settingsLocationNumber"
                anchors.left: active.visible ? active.right : parent.left
                anchors.leftMargin: active.visible ? 4 : 0
                anchors.right: expand.visible ? expand.left : parent.right
                anchors.rightMargin: expand.visible ? 4 : 0
                focus: true
                actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
                style: styles.settingsTextFieldStyle
                placeholderText: qsTr("Add number") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.validatorRegExp }
                text: control.settingsItem.phoneNumber
                onEditingFinished: {
                    if (text !== control.settingsItem.phoneNumber)
                        control.settingsItem.phoneNumber = text
                }
                Velloro.TextFieldClearButton {
                    objectName: "settingsLocationClear"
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

            Item {
                id: expand
                objectName: "settingsLocationExpand"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                visible: control.settingsItem.allowExpansion
                Velloro.TextLabel {
                    anchors.centerIn: parent
                    font.pixelSize: 14
                    color: dornStyle.settingsListOptions
                    text: control.expanded ? "-" : "+"
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    cursorShape: Qt.PointingHandCursor
                    onClicked: control.expanded = !control.expanded
                }
            }
        }

        Velloro.TextLabel {
            objectName: "settingsLocationDescriptionText"
            // Under the number, aligned with it.
            x: number.x + 8
            width: parent.width - x
            visible: !control.expanded && text.length > 0
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: dornStyle.settingsDescriptionText
            text: control.settingsItem.description
        }

        Column {
            id: details
            objectName: "settingsLocationDetails"
            // Indented to the number field.
            x: number.x
            width: parent.width - x
            spacing: 4
            visible: control.expanded

            Velloro.TextField {
                id: description
                objectName: "settingsLocationDescription"
                width: parent.width
                actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
                style: styles.settingsTextFieldStyle
                placeholderText: qsTr("Set Description") + rootWindow.languageChangeProperty
                text: control.settingsItem.description
                onEditingFinished: {
                    if (text !== control.settingsItem.description)
                        control.settingsItem.description = text
                }
            }
            LocationCheckBox {
                id: dontDivert
                objectName: "settingsLocationDontDivert"
                boundProperty: "dontDivertCalls"
                text: qsTr("Don\u2019t Divert (e.g. Forward) Calls") + rootWindow.languageChangeProperty
            }
            LocationCheckBox {
                id: confirmation
                objectName: "settingsLocationAnswerConfirmation"
                boundProperty: "answerConfirmation"
                text: qsTr("Answer Confirmation") + rootWindow.languageChangeProperty
            }
            LocationCheckBox {
                id: callControl
                objectName: "settingsLocationCallControl"
                boundProperty: "callControl"
                text: qsTr("Call Control") + rootWindow.languageChangeProperty
            }
        }

        SettingsErrorLabel {
            width: parent.width
            item: control.settingsItem
        }
    }

    Connections {
        target: control.settingsItem
        function onActiveChanged(on) { active.checked = on }
        function onPhoneNumberChanged(value) { number.text = value }
        function onDescriptionChanged(value) { description.text = value }
        function onDontDivertCallsChanged(on) { dontDivert.checked = on }
        function onAnswerConfirmationChanged(on) { confirmation.checked = on }
        function onCallControlChanged(on) { callControl.checked = on }
        function onActivated() { number.forceActiveFocus() }
    }
}
