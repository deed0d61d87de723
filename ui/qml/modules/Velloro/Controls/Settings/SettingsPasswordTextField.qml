import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A masked field for a password, with the item's error under it; finishing the edit writes the text to the item.
FocusScope {
    id: control
    objectName: "settingsPasswordTextField"

    readonly property int settingsTextId: modelData.textId
    readonly property alias text: field.text

    implicitHeight: field.implicitHeight + (error.visible ? error.implicitHeight + 3 : 0)
    opacity: enabled ? 1.0 : 0.5
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Velloro.TextField {
        id: field
        objectName: "settingsPasswordTextFieldControl"
        width: parent.width
        focus: true
        actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
        style: styles.settingsTextFieldStyle
        echoMode: TextInput.Password
        text: modelData.value
        placeholderText: modelData.description
        readOnly: modelData.readOnly
        onEditingFinished: {
            if (text !== modelData.value)
                modelData.value = text
        }
    }

    SettingsErrorLabel {
        id: error
        y: field.height + 3
        width: parent.width
        item: modelData
    }

    Connections {
        target: modelData
        function onValueChanged(value) { field.text = value }
        function onActivated() { field.forceActiveFocus() }
    }
}
