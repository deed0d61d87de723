import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A text field: the item's value, its description as placeholder, its validator and read-only state. Finishing the
// edit writes the text to the item. A read-only field without text takes no space.
FocusScope {
    id: control
    objectName: "settingsTextField"

    readonly property int settingsTextId: modelData.textId
    readonly property bool shown: !(modelData.readOnly && field.text.length === 0)
    readonly property alias text: field.text

    implicitHeight: shown ? field.implicitHeight : 0
    enabled: modelData.enabled
    opacity: enabled ? 1.0 : 0.5

    Styles.ControlStyles { id: styles }

    Velloro.TextField {
        id: field
        objectName: "settingsTextFieldControl"
        width: parent.width
        focus: true
        actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
        style: styles.settingsTextFieldStyle
        text: modelData.value
        placeholderText: modelData.description
        readOnly: modelData.readOnly
        validator: RegExpValidator { regExp: modelData.validatorRegExp }
        onEditingFinished: {
            if (!readOnly && text !== modelData.value)
                modelData.value = text
        }
    }

    Connections {
        target: modelData
        function onValueChanged(value) { field.text = value }
        function onActivated() { field.forceActiveFocus() }
    }
}
