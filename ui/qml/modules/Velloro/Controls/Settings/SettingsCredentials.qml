import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A user name and password of one credentials type. Typing another user name clears the password at once (the
// password belonged to the old name); finishing an edit writes the field to the item.
FocusScope {
    id: control
    objectName: "settingsCredentials"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData

    implicitHeight: content.height
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Column {
        id: content
        width: parent.width
        spacing: 4

        Velloro.TextLabel {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: dornStyle.settingsFeatureText
            text: control.settingsItem.description
        }

        Velloro.TextField {
            id: username
            objectName: "settingsCredentialsUsername"
            width: parent.width
            focus: true
            actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
            style: styles.settingsTextFieldStyle
            readOnly: control.settingsItem.readOnly
            placeholderText: qsTr("Username") + rootWindow.languageChangeProperty
            text: control.settingsItem.username
            onTextChanged: {
                if (text !== control.settingsItem.username) {
                    control.settingsItem.password = ""
                    password.text = ""
                }
            }
            onEditingFinished: {
                if (!readOnly && text !== control.settingsItem.username)
                    control.settingsItem.username = text
            }
        }

        Velloro.TextField {
            id: password
            objectName: "settingsCredentialsPassword"
            width: parent.width
            visible: !control.settingsItem.readOnly
            enabled: username.text.length > 0
            actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
            style: styles.settingsTextFieldStyle
            echoMode: TextInput.Password
            placeholderText: qsTr("Password") + rootWindow.languageChangeProperty
            text: control.settingsItem.password
            onEditingFinished: {
                if (text !== control.settingsItem.password)
                    control.settingsItem.password = text
            }
        }

        SettingsErrorLabel {
            width: parent.width
            item: control.settingsItem
        }
    }

    Connections {
        target: control.settingsItem
        function onUsernameChanged(value) {
            if (username.text !== value)
                username.text = value
        }
        function onPasswordChanged(value) {
            if (password.text !== value)
                password.text = value
        }
        function onActivated() { username.forceActiveFocus() }
    }
}
